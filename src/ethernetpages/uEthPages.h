#pragma once

#include "ethernetpages/uEthFrames.h"
#include "serialconfig/uPageBinder.h"

#include <QHash>
#include <QString>

#include <memory>
#include <vector>

class QPushButton;
class QWidget;
class TChannelDrag;
class TSetChannelsModel;

// The Ethernet settings pages of the main window: each frame's form placed
// on its tab ("Channels", "Binary Inputs", "Setup I", "Setup II" and
// "Setup III") and bound to its frame model for one connection.
class TEthPages {
public:
    struct TTabs {
        QWidget *Channels = nullptr;
        QWidget *BinaryInputs = nullptr;
        QWidget *Setup1 = nullptr;
        QWidget *Setup2 = nullptr;
        QWidget *Setup3 = nullptr;
    };
    // Places the forms; they live as long as the tabs.
    explicit TEthPages(const TTabs &tabs);
    ~TEthPages();

    // Binds every form to the frame of its name; the frames and the host
    // must outlive the binding (Release ends it).
    void Bind(const TEthFrameSet &frames, IPageHost &host);
    void Release();
    void Refresh();

    // The form of a frame ("fSetSMTP"), null for another name.
    QWidget *FrameForm(const QString &frame) const { return forms_.value(frame); }
    // A control of a frame's form, null when there is none.
    QWidget *Control(const QString &frame, const QString &control) const;
    // The tab of a frame.
    QWidget *TabOf(const QString &frame) const { return tabOf_.value(frame); }

private:
    void Place(QWidget *tab, TEthPage page);
    void BindChannelDrag(QWidget *form, TSetChannelsModel &channels, IPageHost &host);

    QHash<QString, QWidget *> forms_;
    QHash<QString, QWidget *> tabOf_;
    std::vector<std::unique_ptr<TPageBinder>> binders_;
    std::unique_ptr<TChannelDrag> drag_;
};
