#pragma once

#include "ethernetpages/uFrameModel.h"

// fSetNetwork: the sensor's address (automatic or fixed), gateway, subnet
// mask (standard by the class of the address the program is connected
// through, or a number of host bits), RSS feed or DNS address, MTU, setup
// password and periodic restart.
class TSetNetworkModel final : public TFrameModel {
public:
    explicit TSetNetworkModel(const bool &setupAllowed);

    // The address the program is connected through: shown for an automatic
    // address, and the class of the standard mask.
    void SetDefaultIP(const QString &ip);
    const QString &DefaultIP() const { return defaultIP_; }

    // The address the sensor will have: the one shown in the IP edit.
    QString ShownIP() const { return ShownDeviceIP(); }

    QString GetItemText(int item) const override;
    void SetItemText(int item, const QString &text) override;

private:
    void AfterLayout() override;
    void UserChanged(TRowState &state) override;
    QString ShownDeviceIP() const;

    TCheckBoxView automatic_;
    TCheckBoxView standardMask_;
    QString defaultIP_ = QStringLiteral("0.0.0.0");
    int hostBits_ = 0;
};
