// The header of a firmware (".rom") or web-page file as the upgrade reads it
// before anything is sent: the transfer name at offset 4 and the version
// text at offset 16.
#include "FuzzSupport.h"

#include "ethernet/uXPortUpgrade.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    Fuzz::EnsureApp();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = Fuzz::Bytes(data, size);
    const QString path = Fuzz::WriteFile(QStringLiteral("firmware.rom"), bytes);
    (void)XPortRom::TransferName(path);
    (void)XPortRom::Version(path);
    (void)XPortRom::ParseVersion(bytes);
    return 0;
}
