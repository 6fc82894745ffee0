#pragma once

#include "ethernet/uDeviceComm.h"
#include "ethernet/uXPortBase.h"

#include <QString>

#include <exception>
#include <functional>
#include <memory>
#include <optional>

class ITftpSender;

// Failures of the upgrade; each message reads "TXPortUpgrade: <text>".
PELINOR_EXCEPTION(EXPUIPAddr, EXPUBase);
PELINOR_EXCEPTION(EXPUDestWeb, EXPUBase);
PELINOR_EXCEPTION(EXPUNoROM, EXPUBase);
PELINOR_EXCEPTION(EXPUNoCOB, EXPUBase);
PELINOR_EXCEPTION(EXPUGetVer, EXPUBase);
PELINOR_EXCEPTION(EXPUGetPswd, EXPUBase);
PELINOR_EXCEPTION(EXPUDevRead, EXPUBase);
PELINOR_EXCEPTION(EXPUDevWrite, EXPUBase);
PELINOR_EXCEPTION(EXPUDevUnkn, EXPUBase);
PELINOR_EXCEPTION(EXPUDevDiff, EXPUBase);
PELINOR_EXCEPTION(EXPULowerVer, EXPUBase);
PELINOR_EXCEPTION(EXPUUnsupVer, EXPUBase);
PELINOR_EXCEPTION(EXPUPutROM, EXPUBase);
PELINOR_EXCEPTION(EXPUPutCOB, EXPUBase);

// What the user is told about a failed upgrade: the text of its class, or
// the unknown-error text for anything else.
QString UpgradeFailureText(const std::exception &e);
// "The update action was successful."
QString UpgradeSucceededText();

// The module's firmware file: the transfer name at offset 4 ("X" and a
// digit) and the version text "a.b.c.d" at offset 16.
namespace XPortRom {
// The file the modules of minor version 3 take before a newer firmware.
constexpr const char *IntermediateFile = "xpt03upg.rom";
// The transfer name, or nothing when the file has none.
std::optional<QString> TransferName(const QString &path);
// The version packed as a + b·256 + c·65536 + d·16777216; 0 for none.
quint32 Version(const QString &path);
// The version text's rule, for the bytes at offset 16.
quint32 ParseVersion(QByteArrayView text);
} // namespace XPortRom

// Sends new web pages (".cob") and module firmware (".rom") to the module
// at Host over TFTP, after checking the files against the module's record 4
// (bytes 78-81: the firmware version, generation first). Every check runs
// before the first transfer; the version is written into record 4 only
// after the firmware was sent.
class TXPortUpgrade {
public:
    // The sender to use; nullptr takes libcurl's TFTP on port 69.
    explicit TXPortUpgrade(ITftpSender *tftp = nullptr);
    ~TXPortUpgrade();
    TXPortUpgrade(const TXPortUpgrade &) = delete;
    TXPortUpgrade &operator=(const TXPortUpgrade &) = delete;

    // The module's restart after a firmware transfer.
    static constexpr int DefaultRestartWaitMs = 20000;

    QString Host;
    QString RomFile; // full path, empty for none
    QString CobFile; // full path, empty for none
    int DestWeb = 1;
    // The serial number the audit trail keeps the upgrade under; empty: Host.
    QString AuditSerial;
    int Stage = 0; // 0 while web pages are sent, 1 while firmware is sent
    // The configuration port, for tests that serve it elsewhere.
    quint16 ConfigPort = XPortUdpPort;
    // How long the module restarts after firmware (a module known to come
    // back sooner, tests).
    int RestartWaitMs = DefaultRestartWaitMs;

    std::function<void()> OnStart;
    std::function<void()> OnFinish;
    std::function<void(int stage)> OnWorkBegin;
    std::function<void(int stage)> OnWorkEnd;
    std::function<void(int stage, int percent)> OnWork;
    std::function<void()> OnWaitBegin;
    std::function<void()> OnWaitEnd;
    std::function<void(int percent)> OnWaitProgress;

    // Raises EXPUIPAddr unless text is an IPv4 address; stores it as a.b.c.d.
    void SetHost(const QString &text);
    // Raises EXPUDestWeb outside 1-6.
    void SetDestWeb(int n);
    // The whole action; raises the EXPU classes above.
    void Execute();
    // Waits on the program's clock, reporting the share of the time gone.
    void Wait(int ms);

private:
    struct TPlan;
    TPlan CheckFiles() const;
    QByteArray ReadVersionRecord() const;
    void CheckDevice(TPlan &plan, const QByteArray &record) const;
    void Send(const QString &path, const QString &remoteName);
    void StoreVersion(quint32 version);

    std::unique_ptr<ITftpSender> ownTftp_;
    ITftpSender *tftp_;
};
