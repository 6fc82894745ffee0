// The branding file "Pelinor.ini" beside the program: the labels and the
// folder names made of them, the discovery's [GlobalTypes] and
// [Connection] sections, and every key read back as text and number.
#include "FuzzSupport.h"

#include "ethernet/uXPortSearch.h"
#include "shell/uAppFolders.h"
#include "shell/uIniFile.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    Fuzz::EnsureApp();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString path = Fuzz::WriteFile(QStringLiteral("Pelinor.ini"), Fuzz::Bytes(data, size));
    try {
        const TAppValues values = ReadAppLabels(Fuzz::FileFolder());
        (void)IsValidFolderName(values.AppName);
        (void)CapitalisedWords(values.CompanyFolder);
    } catch (const std::exception &) {
    }
    const TIniFile ini(path);
    for (const QString &section : {QStringLiteral("label"), QStringLiteral("splash"), QStringLiteral("Connection")}) {
        for (const QString &key : ini.ReadSection(section)) {
            (void)ini.ReadString(section, key, QString());
            (void)ini.ReadInteger(section, key, 0);
        }
    }
    TXportSearch search;
    search.SetConfigFile(path);
    if (search.ReadTimeout < TXportSearch::MinReadTimeoutMs || search.ReadTimeout > TXportSearch::MaxReadTimeoutMs)
        qFatal("a read time-out of %d ms taken from the file", search.ReadTimeout);
    return 0;
}
