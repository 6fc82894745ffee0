// A Modbus TCP reply as the master reads it: the program's TCP wire asks a
// peer on 127.0.0.1 that answers with the input's bytes and hangs up, for a
// read of holding registers, a write of several registers or of one.
#include "FuzzSupport.h"

#include "transport/uMbusWire.h"

#include <array>

namespace {
Fuzz::TTcpPeer *Peer = nullptr;
} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    Fuzz::EnsureApp();
    Peer = new Fuzz::TTcpPeer;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Fuzz::TInput input(data, size);
    const quint8 which = input.Byte();
    const int count = 1 + input.Byte() % 125;
    Peer->SetReply(input.Rest());
    int error = 0;
    std::unique_ptr<IMbusWire> wire = OpenTcpWire(QStringLiteral("127.0.0.1"), Peer->Port(), 200, &error);
    // A connection that does not complete in time (the peer's thread may be
    // starved on a loaded machine) is answered with an error number, which
    // is the program's right answer, not a finding.
    if (!wire)
        return 0;
    std::array<quint16, 125> registers{};
    switch (which % 3) {
    case 0: (void)wire->ReadRegisters(1, 0x1000, count, registers.data()); break;
    case 1: (void)wire->WriteRegisters(1, 0x1000, count, registers.data()); break;
    default: (void)wire->WriteRegister(1, 0x1000, 0x55AA); break;
    }
    wire->Close();
    return 0;
}
