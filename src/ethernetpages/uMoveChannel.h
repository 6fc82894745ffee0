#pragma once

#include "ethernetpages/uFrameModel.h"

#include <functional>

// fMoveChannel1..5: beside each channel, btnPrev and btnNext swap the
// channel's whole setup with the nearest shown channel above or below, and
// the panel pDrag, dragged onto another channel's panel, swaps the two.
class TMoveChannelModel final : public TFrameModel {
public:
    TMoveChannelModel(const bool &setupAllowed, int number);

    int Number() const { return number_; }
    // Active: the channel is shown; previous and next: the nearest shown
    // channels below and above its number, 0 for none.
    void SetNeighbours(bool active, int previous, int next);
    bool Active() const { return active_; }
    int Previous() const { return previous_; }
    int Next() const { return next_; }

    // The user swaps channel source with channel target.
    std::function<TPageResponse(int source, int target)> OnSwap;

private:
    void AfterLayout() override;

    int number_;
    bool active_ = false;
    int previous_ = 0;
    int next_ = 0;
    TControlView prevButton_;
    TControlView nextButton_;
    TControlView drag_;
};
