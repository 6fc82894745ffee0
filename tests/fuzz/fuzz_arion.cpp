// An Arion reply to each request row, checked and taken into the item
// texts the program shows.
#include "FuzzSupport.h"

#include "shell/uErrors.h"
#include "transport/uArionSens.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***) { return 0; }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Fuzz::TInput input(data, size);
    const int row = input.Byte() % 5;
    TArionSensor sensor;
    try {
        sensor.TakeReply(row, input.Rest());
    } catch (const Exception &) {
    }
    return 0;
}
