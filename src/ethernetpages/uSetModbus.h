#pragma once

#include "ethernetpages/uFrameModel.h"

#include <array>

// fSetModbus: up to three Modbus TCP servers ("Modbus channels"), edited one
// at a time through the channel list.
class TSetModbusModel final : public TFrameModel {
public:
    explicit TSetModbusModel(const bool &setupAllowed);

    int ItemSize(int item) const override;
    void SetItemSize(int item, int size) override;
    QString GetItemText(int item) const override;
    void SetItemText(int item, const QString &text) override;

    // The server shown, 0 when none.
    int SelectedServer() const { return channel_.SelectedObject(0); }

private:
    struct TServer {
        int EnabledSize = 0;
        int PortSize = 0;
        bool Enabled = false;
        quint16 Port = 502;
        bool Present() const { return EnabledSize > 0 || PortSize > 0; }
    };
    // The server (1-3) of an item, 0 when the frame does not own it; isPort
    // tells which of its two items it is.
    static int ServerOf(int item, bool &isPort);
    void ShowSelected();
    void Layout();

    std::array<TServer, 3> servers_{};
    TComboBoxView channel_;
    TCheckBoxView enabled_;
    TNumEditView port_;
};
