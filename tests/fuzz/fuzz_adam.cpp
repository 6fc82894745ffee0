// An ADAM reply as it comes off the line, with or without checksum, for
// each request, and what the program takes from it once it passed the
// checks: the configuration, a channel's value, the firmware or name text.
#include "FuzzSupport.h"

#include "shell/uErrors.h"
#include "transport/uMSPAdam.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***) { return 0; }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Fuzz::TInput input(data, size);
    const quint8 mode = input.Byte();
    TMSPAdam adam;
    adam.Address = input.Byte();
    adam.UseChecksum = (mode & 0x80) != 0;
    const auto request = static_cast<TAdamRequest>((mode & 0x7F) % 6);
    try {
        adam.TakeReply(input.Rest(), TMSPAdam::ReplyForms(request));
        switch (request) {
        case TAdamRequest::Configuration: (void)adam.ConfigurationOfReply(); break;
        case TAdamRequest::Value:
        case TAdamRequest::FourthValue: (void)adam.ValueOfReply(); break;
        case TAdamRequest::Firmware:
        case TAdamRequest::Name: (void)adam.InfoOfReply(); break;
        case TAdamRequest::WriteConfiguration: break;
        }
    } catch (const Exception &) {
    }
    return 0;
}
