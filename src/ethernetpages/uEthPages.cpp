/*
 * Builds the widget form of every Ethernet settings frame, places the forms on the five tabs, and
 * binds them to one connection's frame models. The constructor places forms once: Place asks
 * MakeFrameForm for each frame name of a page and records each form and its tab by name. Bind
 * first ends any earlier binding, then creates a binder for each frame form and each sub-frame
 * form, plus a TChannelDrag on the channels form whose swaps run as host page actions. Refresh
 * refreshes every binder and then hides forms and sub-forms whose settings groups are all hidden.
 * Control resolves dotted control paths through sub-frame forms.
 */
#include "ethernetpages/uEthPages.h"

#include "ethernetpages/uSetChannels.h"
#include "shell/uPageScroll.h"
#include "ui_uMoveChannel.h"
#include "ui_uSetAlarm.h"
#include "ui_uSetAlarms.h"
#include "ui_uSetBinaryInput.h"
#include "ui_uSetChannel.h"
#include "ui_uSetChannels.h"
#include "ui_uSetGeneral.h"
#include "ui_uSetModbus.h"
#include "ui_uSetNetwork.h"
#include "ui_uSetSMTP.h"
#include "ui_uSetSNMP.h"
#include "ui_uSetSNTP.h"
#include "ui_uSetSOAP.h"
#include "ui_uSetSyslog.h"
#include "ui_uSetWeb.h"
#include "ui_uSetWebSecure.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QVBoxLayout>

namespace {

// The generated form object is local and only fills the widget; the widget and its children live
// on, owned by the caller.
template <typename Form>
QWidget *MakeForm(const QString &name)
{
    auto *widget = new QWidget;
    Form form;
    form.setupUi(widget);
    // The frame's own name, as the window knows it.
    widget->setObjectName(name);
    return widget;
}

// Five binary inputs stacked top to bottom, each its own form.
QWidget *MakeBinaryInputsForm(const QString &name)
{
    auto *widget = new QWidget;
    widget->setObjectName(name);
    auto *layout = new QVBoxLayout(widget);
    layout->setContentsMargins(0, 0, 0, 0);
    for (int n = 1; n <= 5; ++n) {
        // Each input is a separate form named by its number, so Bind finds it as a sub-frame by
        // that name.
        QWidget *input = MakeForm<Ui::TfSetBinaryInput>(QStringLiteral("fSetBinaryInput%1").arg(n));
        auto *group = input->findChild<QGroupBox *>(QStringLiteral("gbSettings"));
        // Every '0' in the group's title becomes the input number, so for n = 3 each '0' reads
        // '3'.
        group->setTitle(group->title().replace(QLatin1Char('0'), QString::number(n)));
        layout->addWidget(input);
    }
    return widget;
}

// The alarm rows of the five channels under their column headings.
QWidget *MakeAlarmsForm(const QString &name)
{
    QWidget *widget = MakeForm<Ui::TfSetAlarms>(name);
    // The alarms form must contain a pRows widget with a layout; the five alarm forms are appended
    // to it in channel order.
    auto *rows = widget->findChild<QWidget *>(QStringLiteral("pRows"));
    for (int n = 1; n <= 5; ++n)
        rows->layout()->addWidget(MakeForm<Ui::TfSetAlarm>(QStringLiteral("fSetAlarm%1").arg(n)));
    return widget;
}

// The five channels side by side in two rows under the frame's buttons,
// each with its move buttons to its right.
QWidget *MakeChannelsForm(const QString &name)
{
    QWidget *widget = MakeForm<Ui::TfSetChannels>(name);
    // pRows must carry a QGridLayout, because the cast does not check.
    auto *rows = static_cast<QGridLayout *>(widget->findChild<QWidget *>(QStringLiteral("pRows"))->layout());
    for (int n = 1; n <= 5; ++n) {
        QWidget *channel = MakeForm<Ui::TfSetChannel>(QStringLiteral("fSetChannel%1").arg(n));
        auto *group = channel->findChild<QGroupBox *>(QStringLiteral("gbSettings"));
        group->setTitle(group->title().replace(QLatin1Char('0'), QString::number(n)));
        // Each channel takes a pair of columns. For n = 1, 2, 3 the row is 0 and the columns are
        // 0, 2, 4; for n = 4, 5 the row is 1 and the columns are 0, 2. The move form sits one
        // column to the right.
        const int column = 2 * ((n - 1) % 3);
        rows->addWidget(channel, (n - 1) / 3, column, Qt::AlignTop);
        rows->addWidget(MakeForm<Ui::TfMoveChannel>(QStringLiteral("fMoveChannel%1").arg(n)), (n - 1) / 3, column + 1,
                        Qt::AlignTop);
    }
    // Columns 0 to 5 hold the panels, so column 6 takes all spare width and keeps the panels
    // packed to the left.
    rows->setColumnStretch(6, 1);
    return widget;
}

// An unknown name gives null, and Place then skips that frame.
QWidget *MakeFrameForm(const QString &name)
{
    if (name == QLatin1String("fSetChannels"))
        return MakeChannelsForm(name);
    if (name == QLatin1String("fSetAlarms"))
        return MakeAlarmsForm(name);
    if (name == QLatin1String("fSetBinaryInputs"))
        return MakeBinaryInputsForm(name);
    if (name == QLatin1String("fSetNetwork"))
        return MakeForm<Ui::TfSetNetwork>(name);
    if (name == QLatin1String("fSetGeneral"))
        return MakeForm<Ui::TfSetGeneral>(name);
    if (name == QLatin1String("fSetModbus"))
        return MakeForm<Ui::TfSetModbus>(name);
    if (name == QLatin1String("fSetWeb"))
        return MakeForm<Ui::TfSetWeb>(name);
    if (name == QLatin1String("fSetWebSecure"))
        return MakeForm<Ui::TfSetWebSecure>(name);
    if (name == QLatin1String("fSetSMTP"))
        return MakeForm<Ui::TfSetSMTP>(name);
    if (name == QLatin1String("fSetSOAP"))
        return MakeForm<Ui::TfSetSOAP>(name);
    if (name == QLatin1String("fSetSNMP"))
        return MakeForm<Ui::TfSetSNMP>(name);
    if (name == QLatin1String("fSetSNTP"))
        return MakeForm<Ui::TfSetSNTP>(name);
    if (name == QLatin1String("fSetSyslog"))
        return MakeForm<Ui::TfSetSyslog>(name);
    return nullptr;
}

// The frames of a page in two columns: the first column takes the first
// frames of the page, the second the rest.
int FirstColumnCount(TEthPage page)
{
    switch (page) {
    case TEthPage::Setup1: return 2;
    case TEthPage::Setup3: return 3;
    default: return 1;
    }
}

} // namespace

// Dragging a channel's panel onto another channel's panel swaps the two
// channels. While the mouse is held the other panels turn teal and empty,
// the one under the mouse shows which way its channel lies, and the dragged
// one a square.
class TChannelDrag final : public QObject {
public:
    // Gets 1-based channel numbers; without a handler, a drop does nothing.
    std::function<void(int from, int to)> OnSwap;

    // Looks for the pDrag label inside each fMoveChannelN form. A missing form or label leaves a
    // null slot, which Paint and NumberAt skip.
    explicit TChannelDrag(QWidget *form)
    {
        for (int n = 1; n <= 5; ++n) {
            QWidget *move = form->findChild<QWidget *>(QStringLiteral("fMoveChannel%1").arg(n));
            panels_[size_t(n - 1)] = move != nullptr ? move->findChild<QLabel *>(QStringLiteral("pDrag")) : nullptr;
            if (panels_[size_t(n - 1)] != nullptr)
                panels_[size_t(n - 1)]->installEventFilter(this);
        }
        PaintAll(0);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Hidden panels give 0, so their events pass through untouched.
        const int number = NumberOf(watched);
        if (number == 0)
            return false;
        // Only the mouse events of the panels are taken; the panels' other
        // events (show, paint...) go their way.
        const QEvent::Type type = event->type();
        if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease)
            return false;
        const auto *mouse = static_cast<const QMouseEvent *>(event);
        switch (type) {
        case QEvent::MouseButtonPress:
            // A press with another button, or on a disabled panel, starts no drag but is still
            // swallowed.
            if (mouse->button() == Qt::LeftButton && panels_[size_t(number - 1)]->isEnabled()) {
                dragged_ = number;
                under_ = 0;
                PaintAll(dragged_);
            }
            return true;
        case QEvent::MouseMove:
            if (dragged_ != 0)
                MoveOver(NumberAt(mouse->globalPosition().toPoint()));
            return true;
        case QEvent::MouseButtonRelease: {
            if (dragged_ == 0)
                return true;
            // The drag is cleared before anything else, so a later release without a new press
            // does nothing.
            const int from = std::exchange(dragged_, 0);
            const int to = NumberAt(mouse->globalPosition().toPoint());
            PaintAll(0);
            // A drop onto the panel being dragged does nothing.
            if (to != 0 && to != from && OnSwap)
                OnSwap(from, to);
            return true;
        }
        default: return false;
        }
    }

private:
    int NumberOf(const QObject *object) const
    {
        for (size_t i = 0; i < panels_.size(); ++i) {
            if (object != nullptr && panels_[i] == object && panels_[i]->isVisible())
                return int(i) + 1;
        }
        return 0;
    }

    // The shown panel under a point of the screen, 0 for none.
    int NumberAt(const QPoint &global) const
    {
        for (size_t i = 0; i < panels_.size(); ++i) {
            const QLabel *panel = panels_[i];
            if (panel != nullptr && panel->isVisible() && panel->rect().contains(panel->mapFromGlobal(global)))
                return int(i) + 1;
        }
        return 0;
    }

    // Repaints only when the target changes: the previous target goes back to teal and the new one
    // is highlighted. Dragging channel 4 over channel 2 shows ↑, over 5 shows ↓. The dragged panel
    // itself keeps its square.
    void MoveOver(int number)
    {
        if (number == under_)
            return;
        if (under_ != 0 && under_ != dragged_)
            Paint(under_, QStringLiteral("background-color: teal;"), QString());
        under_ = number;
        if (under_ != 0 && under_ != dragged_)
            Paint(under_, QStringLiteral("background-color: palette(highlight); color: palette(highlighted-text);"),
                  under_ < dragged_ ? QStringLiteral("↑") : QStringLiteral("↓"));
    }

    // dragged 0: every panel as at rest.
    void PaintAll(int dragged)
    {
        for (int n = 1; n <= 5; ++n) {
            if (dragged == 0)
                Paint(n, QString(), QStringLiteral("↕"));
            else if (n == dragged)
                Paint(n, QString(), QStringLiteral("■"));
            else
                Paint(n, QStringLiteral("background-color: teal;"), QString());
        }
    }

    // Channel numbers run from 1 to 5; a null slot is skipped.
    void Paint(int number, const QString &style, const QString &glyph)
    {
        if (QLabel *panel = panels_[size_t(number - 1)]) {
            panel->setStyleSheet(style);
            panel->setText(glyph);
        }
    }

    // dragged_ and under_ hold channel numbers, with 0 for no drag and no target.
    std::array<QLabel *, 5> panels_{};
    int dragged_ = 0;
    int under_ = 0;
};

TEthPages::TEthPages(const TTabs &tabs)
{
    Place(tabs.Channels, TEthPage::Channels);
    Place(tabs.BinaryInputs, TEthPage::BinaryInputs);
    Place(tabs.Setup1, TEthPage::Setup1);
    Place(tabs.Setup2, TEthPage::Setup2);
    Place(tabs.Setup3, TEthPage::Setup3);
}

TEthPages::~TEthPages() = default;

// Example for Setup3 (first = 3): indexes 0 to 2 go to rows 0 to 2 of column 0, and index 3 resets
// the row to 0 in column 1. A skipped name still counts toward the column split.
void TEthPages::Place(QWidget *tab, TEthPage page)
{
    auto *content = new QWidget;
    auto *grid = new QGridLayout(content);
    const std::vector<QString> names = FramesOfPage(page);
    const int first = FirstColumnCount(page);
    int row = 0;
    for (size_t i = 0; i < names.size(); ++i) {
        QWidget *form = MakeFrameForm(names[i]);
        if (form == nullptr)
            continue;
        const int column = int(i) < first ? 0 : 1;
        if (int(i) == first)
            row = 0;
        grid->addWidget(form, row++, column, Qt::AlignTop);
        forms_.insert(names[i], form);
        tabOf_.insert(names[i], tab);
    }
    // The stretch row after the last possible row takes the spare height, so the forms stay at the
    // top.
    grid->setRowStretch(int(names.size()), 1);
    grid->setColumnStretch(2, 1);
    PlaceScrolled(tab, content);
}

// Releasing first makes sure no binder or drag of an earlier frame set survives. A frame without a
// form of its name is skipped.
void TEthPages::Bind(const TEthFrameSet &frames, IPageHost &host)
{
    Release();
    for (const TFrameModel *frame : frames.Frames()) {
        QWidget *form = forms_.value(frame->Name());
        if (form == nullptr)
            continue;
        const std::vector<const TFrameModel *> subFrames = frame->SubFrames();
        // A frame of sub-frames binds its own controls only when it has a
        // group of its own (the alarm frame's headings).
        if (subFrames.empty() ||
            form->findChild<QWidget *>(QStringLiteral("gbSettings"), Qt::FindDirectChildrenOnly) != nullptr)
            binders_.push_back(std::make_unique<TPageBinder>(form, frame->Controls(), host));
        for (const TFrameModel *sub : subFrames) {
            // A sub-frame's form is found by its name anywhere under the frame's form.
            if (QWidget *subForm = form->findChild<QWidget *>(sub->Name()))
                binders_.push_back(std::make_unique<TPageBinder>(subForm, sub->Controls(), host));
        }
    }
    if (QWidget *form = forms_.value(QStringLiteral("fSetChannels")))
        BindChannelDrag(form, frames.Channels(), host);
    // Refreshing right away makes the views' current state show before any user action.
    Refresh();
}

void TEthPages::BindChannelDrag(QWidget *form, TSetChannelsModel &channels, IPageHost &host)
{
    drag_ = std::make_unique<TChannelDrag>(form);
    // The deferred action holds only this guard, which becomes null when Release or a new Bind
    // destroys the drag. channels and host are captured by reference and must outlive the binding.
    const QPointer<QObject> alive(drag_.get());
    drag_->OnSwap = [alive, &channels, &host](int from, int to) {
        host.RunPageAction([alive, &channels, &host, from, to] {
            // The pages may have been released before the action ran.
            if (alive.isNull())
                return;
            // The swap runs first, then the pages refresh, and only then is the swap's response
            // applied.
            const TPageResponse response = channels.Swap(from, to);
            host.RefreshPages();
            ApplyPageResponse(host, response);
        });
    };
}

// Only the bindings end; the forms stay placed on their tabs.
void TEthPages::Release()
{
    drag_.reset();
    binders_.clear();
}

void TEthPages::Refresh()
{
    for (const auto &binder : binders_)
        binder->Refresh();
    // A frame whose groups are all hidden takes no room, and so does a
    // hidden sub-frame.
    for (QWidget *form : std::as_const(forms_)) {
        bool any = false;
        for (QWidget *group : form->findChildren<QWidget *>(QStringLiteral("gbSettings"))) {
            // A group's parent is either a sub-frame form, which folds away with its group, or the
            // frame's form itself, which the line after the loop sets again.
            group->parentWidget()->setVisible(!group->isHidden());
            any = any || !group->isHidden();
        }
        // A form with no settings group at all is hidden. The binary inputs form has no group of
        // its own, so it shows while any input's group is shown.
        form->setVisible(any);
    }
}

// For "fSetBinaryInput2.eName", the path is split into fSetBinaryInput2 and eName: the sub-form is
// found first, then eName inside it. An unknown frame or a missing step gives null.
QWidget *TEthPages::Control(const QString &frame, const QString &control) const
{
    const QWidget *form = forms_.value(frame);
    // "fSetBinaryInput2.eName": a control of a sub-frame.
    const QStringList path = control.split(QLatin1Char('.'));
    for (int i = 0; form != nullptr && i + 1 < path.size(); ++i)
        form = form->findChild<QWidget *>(path[i]);
    return form != nullptr ? form->findChild<QWidget *>(path.last()) : nullptr;
}
