#pragma once

// Fixtures of the firmware upgrade tests: a module's records, firmware
// files, the record writes a module received, and a TFTP sender that keeps
// what it is given.

#include "ethernet/uTftpClient.h"
#include "support/SimProcess.h"
#include "support/XPortTestPeer.h"

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QRegularExpression>
#include <QStringList>

#include <array>
#include <functional>

// A module's records with the firmware version at record 4, bytes 78-81.
inline std::array<QByteArray, 8> ModuleRecords(int generation, int minor)
{
    std::array<QByteArray, 8> records;
    for (int i = 0; i < 8; ++i)
        records[i] = QByteArray(i == 0 ? 120 : 126, static_cast<char>(i));
    records[4][78] = static_cast<char>(generation);
    records[4][79] = static_cast<char>(minor);
    records[4][80] = 1;
    records[4][81] = 2;
    return records;
}

// A firmware file: transfer name at offset 4, version text at offset 16.
inline QByteArray RomBytes(const QByteArray &name, const QByteArray &version, int size = 3000)
{
    QByteArray bytes(size, '\x5A');
    bytes.replace(4, name.size(), name);
    QByteArray text = version.left(16);
    text.append(QByteArray(16 - text.size(), '\0'));
    bytes.replace(16, 16, text);
    return bytes;
}

// The record writes among the requests the module received.
inline QList<QByteArray> Record4Writes(const XPortTestPeer &peer)
{
    QList<QByteArray> writes;
    for (const QByteArray &r : peer.Requests())
        if (r.size() > 4 && static_cast<quint8>(r.at(3)) == 0xC4)
            writes.append(r.mid(4));
    return writes;
}

// The files the virtual module's TFTP loader took, in order of arrival.
inline QStringList StoredFiles(const SimProcess &sim)
{
    static const QRegularExpression stored(QStringLiteral(" op=stored name=(\\S+) "));
    QStringList names;
    for (const QString &line : sim.logLines())
        if (const QRegularExpressionMatch m = stored.match(line); m.hasMatch())
            names.append(m.captured(1));
    return names;
}

// How many times the virtual module's record 4 was written.
inline int Record4WriteCount(const SimProcess &sim)
{
    return static_cast<int>(sim.logLines().filter(QStringLiteral(" op=write-record-4 answer=ok")).size());
}

// Keeps what is put, reports progress in three steps and fails for the
// names it is told to.
class TRecordingTftp final : public ITftpSender {
public:
    struct TPut {
        QString Host, Name;
        QByteArray Bytes;
    };
    QList<TPut> Puts;
    QStringList Failing;
    std::function<void(const QString &name)> During;

    bool Put(const QString &host, const QString &localPath, const QString &remoteName,
             const TProgress &progress) override
    {
        QFile file(localPath);
        if (!file.open(QIODevice::ReadOnly))
            return false;
        const QByteArray bytes = file.readAll();
        if (progress) {
            progress(0, bytes.size());
            progress(bytes.size() / 2, bytes.size());
            progress(bytes.size(), bytes.size());
        }
        if (During)
            During(remoteName);
        if (Failing.contains(remoteName))
            return false;
        Puts.append({host, remoteName, bytes});
        return true;
    }
    QString LastError() const override { return QStringLiteral("refused"); }
};
