/*
 * Chooses the line protocol object from the protocol register, and gives the subclasses shared
 * request gating and logging through the device.
 */
#include "SimLineProtocol.h"

#include "SimAdam.h"
#include "SimArion.h"
#include "SimDevice.h"
#include "SimPoseidon.h"
#include "SimRegisters.h"

quint16 SimLineProtocol::Selected(const SimDevice &device) { return device.memory().word(SimRegisters::Protocol); }

std::unique_ptr<SimLineProtocol> SimLineProtocol::Make(SimDevice &device)
{
    switch (Selected(device)) {
    case Adam: return std::make_unique<SimAdam>(device);
    case Arion: return std::make_unique<SimArion>(device);
    case Poseidon: return std::make_unique<SimPoseidon>(device);
    default: return nullptr;
    }
}

bool SimLineProtocol::answers(const QByteArray &request)
{
    // lineRequest gives the reason no reply may be sent, or an empty string when one may. Only a
    // refusal is logged here; a reply that is sent is logged by the subclass through logAnswer.
    const QString why = m_device.lineRequest();
    if (!why.isEmpty())
        logAnswer(request, why);
    return why.isEmpty();
}

void SimLineProtocol::logAnswer(const QByteArray &request, const QString &answer)
{
    m_device.logLine(name(), request, answer);
}

// Takes the simulated conditions at the device's uptime, in hPa, with no register unit applied.
double PressureHpa(SimDevice &device) { return device.conditions().at(device.uptime()).pressureHpa; }
