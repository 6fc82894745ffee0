#pragma once

#include "cli/uCliOptions.h"
#include "shell/uConnection.h"
#include "shell/uMessages.h"

#include <QStringList>
#include <QTextStream>

// The tool answers every question of the connection sequence on its own:
// no dialog is shown, each message is kept for the output.
class TCliUi final : public TQuietConnectionUi, public IMessagePresenter {
public:
    TCliUi();
    ~TCliUi() override;

    int Show(const TMessageRequest &request) override;
    // The web-configuration dialog becomes a message: its text and link.
    int ShowWebSetDialog(const TWebSetRequest &request) override;
    void ShowJumperPicture(int) override {}
    // The sensor's setup or administrator password comes from --password.
    std::optional<QString> AskPassword(const QString &, int) override { return password; }

    QStringList messages;
    std::optional<QString> password;

private:
    IMessagePresenter *previous_;
};

// A connected sensor for the length of one command.
class TCliSession {
public:
    explicit TCliSession(const TCliOptions &o);
    ~TCliSession();

    TConnectOutcome Connect() { return connection_.Connect(); }
    TSensorConnection &Connection() { return connection_; }
    QString Message() const { return ui.messages.isEmpty() ? QString() : ui.messages.last(); }
    // What the failed connect found, empty when it knows nothing more.
    QString Detail() const { return connection_.LastFailure().Text(); }

    TSession session;
    TCliUi ui;

private:
    TSensorConnection connection_;
};

// Connects and reports a failure or refusal; the exit code, ceAccepted when
// the sensor is connected.
int ConnectOrReport(TCliSession &cli, bool json, QTextStream &out, QTextStream &err);
