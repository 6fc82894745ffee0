#pragma once

#include "ethernetpages/uFrameModel.h"
#include "ethernetpages/uSetFrames.h"

#include <array>
#include <memory>

// fSetBinaryInput1..5: one binary input (enabled, type, alarm condition and
// delay, name, the texts of its two states). Input 1 of model "Q0168" from
// firmware 4-5-8.02 carries a flood detector.
class TSetBinaryInputModel final : public TFrameModel {
public:
    TSetBinaryInputModel(const bool &setupAllowed, int number);

    int ItemSize(int item) const override;
    void SetItemSize(int item, int size) override;
    QString GetItemText(int item) const override;
    void SetItemText(int item, const QString &text) override;

    bool FloodDetector() const { return Flood(version_.Version, modelName_); }
    // The first item of input n: the alarm condition.
    static int FirstItem(int number) { return 2 + 7 * (number - 1); }

private:
    bool Flood(quint32 version, const QString &modelName) const;
    void Rebuild(bool force, quint32 newVersion, int newType, const QString &newModelName);
    void UserChanged(TRowState &state) override;
    void AfterLayout() override;
    int TypeItem() const { return FirstItem(number_) + 3; }

    int number_;
    TVersionHolder version_;
    int modelSize_ = 0;
    QString modelName_;
    // The type as the record holds it: a flood detector's type is kept even
    // before the version and model have told that it is one.
    int rawType_ = 0;
    TLabelView high_;
    TLabelView low_;
};

// fSetBinaryInputs: the five inputs; items 114 and 166 go to all of them and
// input 1 answers for them.
class TSetBinaryInputsModel final : public TFrameModel {
public:
    explicit TSetBinaryInputsModel(const bool &setupAllowed);

    int ItemSize(int item) const override;
    void SetItemSize(int item, int size) override;
    QString GetItemText(int item) const override;
    void SetItemText(int item, const QString &text) override;
    QString FirstNonPlainEdit() const override;
    std::vector<const TFrameModel *> SubFrames() const override;

    TSetBinaryInputModel &Input(int number) const { return *inputs_[size_t(number - 1)]; }

private:
    // The input of an item, null for 114 and 166 and items of no input.
    TSetBinaryInputModel *InputOf(int item) const;
    void UpdateVisible();

    std::array<std::unique_ptr<TSetBinaryInputModel>, 5> inputs_;
};
