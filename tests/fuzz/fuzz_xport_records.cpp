// The eight records of an Ethernet sensor as the module sends them: the item
// table their firmware and type select, every item's text, and each text
// written back; also the same records as a backup stream holds them.
#include "FuzzSupport.h"

#include "ethernet/uXPortSens.h"

#include <QBuffer>

extern "C" int LLVMFuzzerInitialize(int *, char ***) { return 0; }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Fuzz::TInput input(data, size);
    const bool stream = (input.Byte() & 1) != 0;
    QByteArray image = input.Rest();
    TXPortSens sensor;
    try {
        if (stream) {
            QBuffer buffer(&image);
            buffer.open(QIODevice::ReadOnly);
            if (!sensor.LoadFromStream(buffer))
                return 0;
        } else {
            image.resize(XPortImageSize, '\0');
            for (int n = 0; n < XPortRecordCount; ++n)
                sensor.Records[size_t(n)].Take(QByteArrayView(image).sliced(n * XPortImageSlot, XPortImageSlot));
            sensor.SelectItemTable();
        }
        for (int item = 0; item < XPortItemCount; ++item) {
            QString text;
            if (sensor.GetItem(item, text) > 0)
                (void)sensor.SetItem(item, text);
        }
        (void)sensor.IsSupported();
        (void)sensor.SupportsErrorValues();
        QByteArray saved;
        QBuffer out(&saved);
        out.open(QIODevice::WriteOnly);
        (void)sensor.SaveToStream(out);
    } catch (const std::exception &) {
        // Raised texts are the program's answer to bad records; only a
        // crash or a sanitizer report is a finding.
    }
    return 0;
}
