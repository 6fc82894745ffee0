#pragma once

#include "cli/uCliOptions.h"

#include <QTextStream>

class TEthFrameSet;
class TXPortSens;

// Exit codes of pelinor-cli.
enum TCliExit : int {
    ceAccepted = 0,
    ceUsage = 2,
    ceNoAnswer = 3,
    ceRefused = 4,
    ceBackupFailed = 5,
    ceOutput = 6, // standard output could not be written
    ceCalibrationFailed = 7,
    ceActionFailed = 8, // a test message or the factory defaults
};

// Connects the sensor the options name, prints its identification (or the
// refusal) to out and returns the exit code.
int RunIdentify(const TCliOptions &options, QTextStream &out, QTextStream &err);
// Connects, then prints options.count reading passes of the live values.
int RunValues(const TCliOptions &options, QTextStream &out, QTextStream &err);
// Connects and writes a backup of the sensor's configuration; prints its file.
int RunBackup(const TCliOptions &options, QTextStream &out, QTextStream &err);
// Connects and prints the sensor's backups, newest first.
int RunBackups(const TCliOptions &options, QTextStream &out, QTextStream &err);
// Connects and restores the sensor's configuration from options.file.
int RunRestore(const TCliOptions &options, QTextStream &out, QTextStream &err);
// Connects, offers the backup as options say and calibrates; prints the
// registers written and the messages.
int RunCalibrate(const TCliOptions &options, QTextStream &out, QTextStream &err);
// Connects, then prints what the sensor's configuration holds: every present
// item of an Ethernet sensor's record, or the fields of a serial sensor's
// settings pages (Output, Configuration, Relay, Input, CO2 Indication).
// Secrets are masked unless asked for.
int RunConfigShow(const TCliOptions &options, QTextStream &out, QTextStream &err);
// Searches the local networks for modules and prints one row (or JSON
// object) per module, by address.
int RunDiscover(const TCliOptions &options, QTextStream &out, QTextStream &err);
// Gives a module a new address (or DHCP) and prints the dialog's message:
// 0 sent, 4 refused.
int RunSetIp(const TCliOptions &options, QTextStream &out, QTextStream &err);
// Connects a sensor, puts each NAME=VALUE into the Ethernet settings frame
// that owns the item, or gives the control of that name on a transmitter's
// settings pages the value as the user would, and saves as the window does;
// prints what was written. A value the frames or pages would not take is
// refused and nothing is saved (far relay control, which the Relay page
// switches at once, excepted).
int RunConfigSet(const TCliOptions &options, QTextStream &out, QTextStream &err);
// Connects an Ethernet sensor whose setup is allowed and stores its factory
// defaults as the window's Factory Defaults does; prints the outcome.
int RunFactoryDefaults(const TCliOptions &options, QTextStream &out, QTextStream &err);
// Connects an Ethernet sensor and has it send a test e-mail, trap or syslog
// message with its saved settings, or with the NAME=VALUE values in their
// place (as the window sends what its pages show); nothing is written.
int RunTestMessage(const TCliOptions &options, QTextStream &out, QTextStream &err);
// Puts one NAME=VALUE (an item by its xi name) into the frame that owns the
// item; the refusal, empty when the frame holds the value as given.
QString AssignSetting(const TEthFrameSet &frames, const TXPortSens &xport, const QString &assignment);
// Walks the service menu of the sensor on the port to the new protocol,
// baud rate and address, printing each step's text and each character the
// menu answered; 0 when done, ceNoAnswer when the menu stayed silent.
int RunSetProtocol(const TCliOptions &options, QTextStream &out, QTextStream &err);
// Prints the audit trail of the data folder: one sensor's writes or every
// sensor's, oldest first, as text or as the JSON lines kept.
int RunHistory(const TCliOptions &options, QTextStream &out, QTextStream &err);
// Scans the RS-485 bus on the port for sensors; prints each one found.
int RunScan(const TCliOptions &options, QTextStream &out, QTextStream &err);
// Sends new firmware and web pages to an Ethernet sensor's module, with the
// progress on err; 0 when done, ceRefused with the reason otherwise.
int RunUpgrade(const TCliOptions &options, QTextStream &out, QTextStream &err);
