/*
 * Drives the per-channel move frame: two buttons and a drag panel. Their visibility follows
 * whether the channel is shown, their enabling follows its neighbours, and clicks are reported
 * through OnSwap.
 */
#include "ethernetpages/uMoveChannel.h"

TMoveChannelModel::TMoveChannelModel(const bool &setupAllowed, int number)
    : TFrameModel(setupAllowed, QStringLiteral("fMoveChannel%1").arg(number), {}), number_(number)
{
    const auto swapWith = [this](const int TMoveChannelModel::*neighbour) {
        TControlHandlers handlers;
        handlers.Clicked = [this, neighbour](bool) {
            // Reading through the member pointer at click time picks up the neighbours from the
            // latest SetNeighbours, not those at construction. A target of 0 or an unset OnSwap
            // gives an empty response.
            const int target = this->*neighbour;
            return target > 0 && OnSwap ? OnSwap(number_, target) : TPageResponse{};
        };
        return handlers;
    };
    controls_.Add(QStringLiteral("btnPrev"), &prevButton_, swapWith(&TMoveChannelModel::previous_));
    controls_.Add(QStringLiteral("btnNext"), &nextButton_, swapWith(&TMoveChannelModel::next_));
    controls_.Add(QStringLiteral("pDrag"), &drag_);
    Relayout();
}

void TMoveChannelModel::SetNeighbours(bool active, int previous, int next)
{
    active_ = active;
    // An inactive channel gets no neighbours, so both buttons and the drag panel end up disabled.
    previous_ = active ? previous : 0;
    next_ = active ? next : 0;
    Relayout();
}

void TMoveChannelModel::AfterLayout()
{
    group_.Visible = prevButton_.Visible = nextButton_.Visible = drag_.Visible = active_;
    prevButton_.Enabled = previous_ > 0;
    nextButton_.Enabled = next_ > 0;
    drag_.Enabled = previous_ > 0 || next_ > 0;
}
