#pragma once

#include "ethernetpages/uFrameModel.h"

#include <memory>

// The flat settings frames, mostly data: a table of rows per frame and a few
// hooks for the items that need more than the common rules.

// fSetGeneral, fSetWeb, fSetSNMP, fSetSNTP, fSetSyslog: the common rules only.
std::unique_ptr<TFrameModel> MakeGeneralFrame(const bool &setupAllowed);
std::unique_ptr<TFrameModel> MakeWebFrame(const bool &setupAllowed);
std::unique_ptr<TFrameModel> MakeSnmpFrame(const bool &setupAllowed);
std::unique_ptr<TFrameModel> MakeSntpFrame(const bool &setupAllowed);
std::unique_ptr<TFrameModel> MakeSyslogFrame(const bool &setupAllowed);

// fSetWebSecure: a password that security needs may not be empty.
class TSetWebSecureModel final : public TFrameModel {
public:
    explicit TSetWebSecureModel(const bool &setupAllowed);
    QString FirstNonPlainEdit() const override;
};

// The firmware version item some frames hold to pick their ranges and lists:
// its text is kept as the record gave it, so storing it back changes nothing.
class TVersionHolder {
public:
    int Size = 0;
    QString Text;
    // The version as a number, 0 when the text is none.
    quint32 Version = 0;
    // Takes the text; true when the version changed.
    bool Take(const QString &text);
    // Family 4 firmware at or above the given version.
    bool Family4From(quint32 version) const { return (Version >> 24) == 4 && Version >= version; }
    bool Family4() const { return (Version >> 24) == 4; }
};

// fSetSMTP: the repeat lists grow with family-4 firmware 4-5-5.100.
class TSetSmtpModel final : public TFrameModel {
public:
    explicit TSetSmtpModel(const bool &setupAllowed);
    int ItemSize(int item) const override;
    void SetItemSize(int item, int size) override;
    QString GetItemText(int item) const override;
    void SetItemText(int item, const QString &text) override;

private:
    void FillRepeatLists();
    TVersionHolder version_;
};

// fSetSOAP: the address caption by the items present, the Get IP button, and
// the address stored without a leading "http://".
class TSetSoapModel final : public TFrameModel {
public:
    explicit TSetSoapModel(const bool &setupAllowed);
    QString GetItemText(int item) const override;

private:
    void AfterLayout() override;
    TLabelView servAddress_;
    TLabelView targetWeb_;
    TContainerView http_;
};

// The time lists of the frames, in seconds.
namespace FrameTimes {
extern const std::vector<int> History;
extern const std::vector<int> Restart;
extern const std::vector<int> WebRefresh;
extern const std::vector<int> AlarmRepeat;
extern const std::vector<int> AlarmRepeatLong;
extern const std::vector<int> InfoRepeat;
extern const std::vector<int> InfoRepeatLong;
extern const std::vector<int> SoapInterval;
} // namespace FrameTimes
