#include "serialconfig/uSerialPages.h"

#include "serialconfig/uSaveChanges.h"

TSerialConfigPages::TSerialConfigPages(const TSerialPageContext &context)
    : context_(context), config_(context_), output_(context_, config_), relay_(context_, config_)
{
    config_.OnQuantityChoiceChanged = [this] { QuantityChoiceChanged(); };
}

TPageResponse TSerialConfigPages::Fill()
{
    TPageResponse response = config_.LayoutConfigPage(true);
    for (int channel = 1; channel <= TOutputPageModel::ChannelCount; ++channel)
        output_.LayoutOutputChannel(channel, true);
    relay_.LayoutRelayPage(true);
    return response;
}

void TSerialConfigPages::AddQuantityChoiceListener(std::function<void()> listener)
{
    listeners_.push_back(std::move(listener));
}

void TSerialConfigPages::QuantityChoiceChanged()
{
    for (int channel = 1; channel <= TOutputPageModel::ChannelCount; ++channel)
        output_.LayoutOutputChannel(channel, false);
    relay_.LayoutRelayPage(false);
    for (const auto &listener : listeners_)
        listener();
}

TSaveHooks TSerialConfigPages::SaveHooks() const
{
    TSaveHooks hooks;
    hooks.RelayUnitBits = [this](TUnitWord &word) { relay_.StoreUnitBits(word); };
    hooks.RelayInputIndication = [this](TSegmentImage &image2) {
        TRelayInputWord word(ImageWord(Reg::RelayInputWord, image2));
        relay_.StoreRelayBits(word);
        SetImageWord(Reg::RelayInputWord, image2, word.Word());
    };
    hooks.RelayValues = [this](TSegmentImage &image2) { relay_.StoreRelayValues(image2); };
    return hooks;
}
