#pragma once

#include "backup/uBackupBlocks.h"

#include <QDate>
#include <QString>

#include <memory>
#include <vector>

// Every error of a backup file; the text carries the prefix
// "Komunikace se zálohovacím soborem: ".
class EBackupFile : public Exception {
public:
    explicit EBackupFile(const QString &text);
};

// A new block of the class its type and version name, with the raw header
// and the data. A block of an unknown type or version, and a flash or XPort
// block whose data is not of its fixed size, becomes a generic block kept
// byte for byte.
std::unique_ptr<TBackupBlock> CreateBlock(const QByteArray &header, const QByteArray &data, quint16 blockType,
                                          quint8 version);

// A backup file ("*.msz"): its blocks one after another, each header
// followed by its data, nothing else. Files are never overwritten: a new
// file is written beside its final name and renamed only when complete, and
// only when that name is still free.
class TBackupFile {
public:
    static constexpr int MaxFilesPerDay = 100;

    TBackupFile() = default;
    TBackupFile(const TBackupFile &) = delete;
    TBackupFile &operator=(const TBackupFile &) = delete;

    void Add(std::unique_ptr<TBackupBlock> block) { FBlocks.push_back(std::move(block)); }
    int Count() const { return static_cast<int>(FBlocks.size()); }
    TBackupBlock &Blocks(int index) const { return *FBlocks.at(static_cast<size_t>(index)); }
    void Clear() { FBlocks.clear(); }

    const QString &Folder() const { return folder_; }
    // Keeps the path with a trailing "/"; an empty path stays empty.
    void SetFolder(const QString &path);

    // Replaces the blocks with those of the file. A trailing fragment
    // shorter than a header is ignored. On an error the blocks read before
    // it stay.
    void LoadFromFile(const QString &fileName);
    void SaveToFile(const QString &fileName) const;
    // The first free automatic name of today for the serial text:
    // Folder + serial_yyyy_mm_dd_NN.msz, NN from 00 to 99.
    QString MakeFileName(const QString &serialText, const QDate &today = QDate::currentDate()) const;
    // Saves under the first free automatic name, taking the next one when
    // another writer took it meanwhile; returns the path.
    QString SaveAuto(const QString &serialText, const QDate &today = QDate::currentDate()) const;

    static QString Extension() { return QStringLiteral("msz"); }

private:
    // False when the name was taken at the moment of the rename.
    bool Commit(const QString &fileName) const;

    std::vector<std::unique_ptr<TBackupBlock>> FBlocks;
    QString folder_;
};
