#pragma once

// What the window and dialog tests share: controls found by their
// objectName, modal dialogs answered as they open, and the main window shown
// with its communication settings dialog answered by the test.

#include "shell/uTMain.h"
#include "support/ScriptedMessages.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QList>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

// A control by its objectName; a missing one is named in a warning.
template <typename T = QWidget>
T *Child(const QObject *root, const QString &name)
{
    T *child = root->findChild<T *>(name);
    if (child == nullptr)
        qWarning("no control %s", qPrintable(name));
    return child;
}

template <typename T = QWidget>
T *Child(const QObject *root, const char *name)
{
    return Child<T>(root, QString::fromLatin1(name));
}

// The text of a label, or "<no NAME>" when there is none.
inline QString Text(const QObject *root, const char *name)
{
    const auto *label = root->findChild<QLabel *>(QLatin1String(name));
    return label != nullptr ? label->text() : QStringLiteral("<no %1>").arg(QLatin1String(name));
}

// Answers the next modal dialog of the given objectName once it opens.
inline void WhenModalOpens(const char *dialogName, std::function<void(QDialog *)> answer)
{
    auto *timer = new QTimer;
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, [timer, dialogName, answer = std::move(answer)] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (dialog == nullptr || dialog->objectName() != QLatin1String(dialogName))
            return;
        timer->stop();
        timer->deleteLater();
        answer(dialog);
    });
    timer->start();
}

// The main window, shown and active, with every opening of the
// communication settings dialog recorded and cancelled. The first one, on
// the first activation, has come and gone when the constructor returns.
struct TTestWindow {
    TScriptedMessages messages;
    std::unique_ptr<TfTMain> w;
    QList<TCommSettings> dialogs;

    explicit TTestWindow(const QStringList &switches = {})
        : w(std::make_unique<TfTMain>(QStringList{QStringLiteral("pelinor")} + switches))
    {
        w->CommSettingsDialog = [this](TCommSettings &settings, bool) {
            dialogs.append(settings);
            return TCommSettingsOutcome::Cancelled;
        };
        w->show();
        w->activateWindow();
        if (!QTest::qWaitForWindowActive(w.get()))
            qWarning("the window did not become active");
        QTRY_COMPARE_WITH_TIMEOUT(dialogs.size(), 1, 5000);
        dialogs.clear();
    }

    // Connects as the user does after accepting the communication settings.
    void ConnectSerial(quint8 interfaceType, int comPort, int baud, int address = 1)
    {
        w->Session.InterfaceType = interfaceType;
        w->Session.ComPort = comPort;
        w->Session.BaudRate = baud;
        w->Session.DeviceAddress = static_cast<quint8>(address);
        w->CommSettingAccepted = true;
        w->RunCommand([this] { w->Connect(); });
    }
    void ConnectEthernet(const QString &host)
    {
        w->Session.InterfaceType = InterfaceEthernet;
        w->Session.IPAddress = host;
        w->CommSettingAccepted = true;
        w->RunCommand([this] { w->Connect(); });
    }
    bool Connected() const { return w->Session.Connected() && w->IsConnectedState(); }

    bool TabShown(const char *page) const
    {
        auto *tabs = Child<QTabWidget>(w.get(), "pcConSensor");
        return tabs->isVisible() && tabs->isTabVisible(tabs->indexOf(Child(w.get(), page)));
    }
    // A page change as the user makes it: a click on the page's tab.
    void ClickPage(const char *page) const
    {
        auto *tabs = Child<QTabWidget>(w.get(), "pcConSensor");
        const int index = tabs->indexOf(Child(w.get(), page));
        QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(index).center());
    }
};

// The main window, shown and active, with the communication settings dialog
// answered before it could open.
inline std::unique_ptr<TfTMain> ShownWindow(const QStringList &switches = {})
{
    auto w = std::make_unique<TfTMain>(QStringList{QStringLiteral("pelinor")} + switches);
    w->CommSettingsDialog = [](TCommSettings &, bool) { return TCommSettingsOutcome::Cancelled; };
    w->show();
    w->activateWindow();
    if (!QTest::qWaitForWindowActive(w.get()))
        qWarning("the window did not become active");
    QTest::qWait(1); // the first activation's settings dialog
    return w;
}
