/*
 * Persists selected memory segments and extra text keys of a simulated device in one JSON file
 * tagged with a profile name. Every read goes through ReadObject, which refuses a file of another
 * profile. Every write goes through WriteKeys, which merges new keys into what the file already
 * holds and commits the whole object at once. Segments are stored as space-separated hex word
 * strings under "segmentN" keys, and Load applies them only when all of them parse.
 */
#include "SimStateFile.h"

#include "SimMemory.h"
#include "SimRegisters.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QStringList>

namespace SimStateFile {

namespace {

// Segments written by Save and required by Load. Whether the first one's key is present decides
// whether a file carries segments at all.
constexpr std::array<int, 5> KeptSegments{1, 2, 4, 5, 6};
const QString ProfileKey = QStringLiteral("profile");

// For example, segment 4 gives the key "segment4".
QString SegmentKey(int segment) { return QStringLiteral("segment%1").arg(segment); }

QString WordsText(const QList<quint16> &words)
{
    QStringList texts;
    for (quint16 w : words)
        texts.append(SimBytes::Hex(w));
    return texts.join(QLatin1Char(' '));
}

// Succeeds only with exactly SimMemory::SegmentWords tokens, each of four hexadecimal digits, so a
// token such as "12" or "G000" fails. Words may already be appended when it fails, so callers drop
// the list then.
bool ParseWords(const QString &text, QList<quint16> &words)
{
    const QStringList texts = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (texts.size() != SimMemory::SegmentWords)
        return false;
    for (const QString &t : texts) {
        bool ok = false;
        words.append(static_cast<quint16>(t.toUInt(&ok, 16)));
        if (!ok || t.size() != 4)
            return false;
    }
    return true;
}

// The file's object; an empty optional when it does not exist, false when
// it exists but cannot be used.
bool ReadObject(const QString &path, const QString &profile, std::optional<QJsonObject> &object, QString *error)
{
    QFile file(path);
    if (!file.exists())
        return true;
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("cannot read the state %1: %2").arg(path, file.errorString());
        return false;
    }
    // A file that is not a JSON object yields an empty object, which then fails the profile check
    // below.
    const QJsonObject o = QJsonDocument::fromJson(file.readAll()).object();
    if (o.value(ProfileKey).toString() != profile) {
        *error = QStringLiteral("the state %1 belongs to profile \"%2\", not %3")
                     .arg(path, o.value(ProfileKey).toString(), profile);
        return false;
    }
    object = o;
    return true;
}

// Replaces keys of the file's object (created when missing) and commits it.
bool WriteKeys(const QString &path, const QString &profile, const QJsonObject &keys, QString *error)
{
    std::optional<QJsonObject> existing;
    QString ignored;
    // Read errors are dropped here. The keys already in a readable file of this profile are kept,
    // so saving segments does not erase a text key, and the other way round.
    ReadObject(path, profile, existing, &ignored);
    QJsonObject o = existing.value_or(QJsonObject());
    o.insert(ProfileKey, profile);
    for (auto it = keys.begin(); it != keys.end(); ++it)
        o.insert(it.key(), it.value());
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves the old file in place.
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly) && file.write(QJsonDocument(o).toJson()) >= 0 && file.commit())
        return true;
    *error = QStringLiteral("cannot save the state %1: %2").arg(path, file.errorString());
    return false;
}

} // namespace

bool Load(const QString &path, const QString &profile, SimMemory &memory, QString *error)
{
    std::optional<QJsonObject> o;
    if (!ReadObject(path, profile, o, error))
        return false;
    // With no file, or a file that so far holds only text keys, memory stays as it was.
    if (!o || !o->contains(SegmentKey(KeptSegments.front())))
        return true;
    // Segments go into a copy, so a bad segment halfway through leaves memory untouched: either
    // all kept segments load or none do.
    SimMemory loaded = memory;
    for (int segment : KeptSegments) {
        QList<quint16> words;
        if (!ParseWords(o->value(SegmentKey(segment)).toString(), words)) {
            *error = QStringLiteral("the state %1 has no valid %2").arg(path, SegmentKey(segment));
            return false;
        }
        loaded.setSegmentImage(segment, words);
    }
    memory = loaded;
    return true;
}

bool Save(const QString &path, const QString &profile, const SimMemory &memory, QString *error)
{
    QJsonObject keys;
    for (int segment : KeptSegments)
        keys.insert(SegmentKey(segment), WordsText(memory.segmentImage(segment)));
    return WriteKeys(path, profile, keys, error);
}

bool LoadText(const QString &path, const QString &profile, const QString &key, std::optional<QString> &text,
              QString *error)
{
    std::optional<QJsonObject> o;
    if (!ReadObject(path, profile, o, error))
        return false;
    // text stays as the caller passed it when the file or the key is absent.
    if (o && o->contains(key))
        text = o->value(key).toString();
    return true;
}

bool SaveText(const QString &path, const QString &profile, const QString &key, const QString &text, QString *error)
{
    return WriteKeys(path, profile, QJsonObject{{key, text}}, error);
}

} // namespace SimStateFile
