// A Poseidon reply: the text the program cuts out of it, and what it reads
// there as firmware, type name, a value (CO2 or other) and a unit; the type
// name also picks the model row and the letters of its quantities.
#include "FuzzSupport.h"

#include "shell/uErrors.h"
#include "transport/uPoseidonSens.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***) { return 0; }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Fuzz::TInput input(data, size);
    const quint8 base = input.Byte();
    try {
        const QString text = TPoseidonSensor::ReplyText(input.Rest());
        (void)TPoseidonSensor::ParseFirmware(text);
        const QString type = TPoseidonSensor::ParseTypeName(text);
        (void)TPoseidonSensor::ParseValue(text, false);
        (void)TPoseidonSensor::ParseValue(text, true);
        (void)TPoseidonSensor::ParseUnit(text);
        const int model = TPoseidonSensor::FindModel(type);
        for (int quantity = 0; quantity < TPoseidonSensor::QuantityCount; ++quantity)
            (void)TPoseidonSensor::QuantityAddress(model, QLatin1Char(char(base)), quantity);
    } catch (const Exception &) {
    }
    return 0;
}
