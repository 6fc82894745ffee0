#pragma once

#include "ethernet/uDeviceComm.h"

#include <QString>

// Failures of TXPort; the message is one of the texts below.
PELINOR_EXCEPTION(EXPUBase, Exception);

namespace XPortTexts {
QString CommFailed(); // sending or receiving failed
QString NoReply();
QString InvalidReply();
QString InvalidParameter();
} // namespace XPortTexts

// The ICMP echo that tells whether a module is up again. Tests replace it.
class IPinger {
public:
    virtual ~IPinger() = default;
    // One echo request; true when the answer came within timeoutMs.
    virtual bool Ping(const QString &host, int timeoutMs) = 0;
};

// An ICMP datagram socket where the system allows one, else the system's
// ping started without a shell.
class TSystemPinger final : public IPinger {
public:
    bool Ping(const QString &host, int timeoutMs) override;
};

// The configuration port as request and reply texts: each request is a
// hexadecimal text, each reply is checked against a template in which a
// lowercase d stands for any digit. Used by discovery, IP change, flash
// backups and the capability check; raises EXPUBase on any failure.
class TXPort {
public:
    TXPort();
    TXPort(const TXPort &) = delete;
    TXPort &operator=(const TXPort &) = delete;

    QString Host;
    quint16 Port = XPortUdpPort;
    int ReceiveTimeoutMs = XPortReplyTimeoutMs;
    QString Command; // the pending request, hexadecimal
    QString Reply;   // the last reply, uppercase hexadecimal
    // A write of record 0 keeps the module's own IP address.
    bool KeepIPAddress = true;
    // The last identity query's result.
    TXPortIdentity Identity;

    // Sends Command; with a template, receives one reply into Reply and
    // checks it.
    void Transact(const QString &replyTemplate);
    // data: 126 bytes; record 0's 120 bytes are followed by six 0xFF.
    void ReadRecord(quint8 index, QByteArray &data);
    // data: the record's size, or for record 0 also the 126-byte form that
    // ReadRecord gives.
    void WriteRecord(quint8 index, QByteArrayView data);
    void QueryDevice(TXPortIdentity &info);
    // Restarts the module and waits up to 16 s until it answers pings.
    void Reboot();
    // Pings every 200 ms until an answer or timeoutMs.
    bool WaitForPing(int timeoutMs);

    void SetPinger(IPinger *pinger) { pinger_ = pinger; }
    // Where the port's datagrams go; the network when none is set.
    void SetLinkFactory(std::function<std::unique_ptr<IDatagramLink>()> factory)
    {
        socket_.SetLinkFactory(std::move(factory));
    }

    // Whether a reply text matches a template.
    static bool Matches(const QString &reply, const QString &replyTemplate);

private:
    TDeviceSocket socket_;
    IPinger *pinger_;
};
