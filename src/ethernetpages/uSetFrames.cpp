/*
 * Builds the models for several setup frames from row lists keyed by the device's item numbers,
 * where While(n) ties a row or button to checkbox n. The general, web, SNMP, SNTP and syslog
 * frames are plain TFrameModel objects that only declare rows. The web security model adds a rule
 * that refuses empty passwords. The SMTP model keeps item 114, the firmware version, outside the
 * rows and swaps the repeat-interval lists to suit it. The SOAP model changes how item 174 is read
 * and places extra labels once the layout is known.
 */
#include "ethernetpages/uSetFrames.h"

#include "ethernet/uXPortConvert.h"
#include "ethernetpages/uFrameRows.h"
#include "ethernetpages/uSetRoutines.h"

#include <QCoreApplication>

using namespace FrameRows;

namespace {

// The unit's texts, translated under the context "TfSetFrames".
struct TTexts {
    // Gives TTexts a static tr(), so the free functions and constructors below can translate
    // without a QObject.
    Q_DECLARE_TR_FUNCTIONS(TfSetFrames)
};

QList<TComboItem> Times(const std::vector<int> &seconds) { return TimeItems(seconds); }

// Each entry pairs a translated caption with the value held for item 136, so Off is stored as 0.
QList<TComboItem> AttachmentItems()
{
    return {{TTexts::tr("Off"), 0}, {TTexts::tr("Dot CSV file(s)"), 1}, {TTexts::tr("Comma CSV file(s)"), 2}};
}

// Firmware from which family-4 sensors repeat e-mails for up to two weeks.
constexpr quint32 LongRepeatsFrom = 0x04050564;

} // namespace

namespace FrameTimes {
const std::vector<int> History = {10, 20, 30, 60, 120, 300, 600, 900, 1800, 3600};
const std::vector<int> Restart = {0, 3600, 43200, 86400, 172800, 604800, 1209600, 2419200};
const std::vector<int> WebRefresh = {10, 20, 30, 60, 120, 300};
// Values are seconds, so 86400 is one day; the long variant adds 172800, 604800 and 1209600 (two,
// seven and fourteen days).
const std::vector<int> AlarmRepeat = {0, 600, 900, 1800, 3600, 7200, 18000, 43200, 86400};
const std::vector<int> AlarmRepeatLong = {0, 600, 900, 1800, 3600, 7200, 18000, 43200, 86400, 172800, 604800, 1209600};
const std::vector<int> InfoRepeat = {0, 3600, 7200, 18000, 43200, 86400, 172800};
const std::vector<int> InfoRepeatLong = {0, 3600, 7200, 18000, 43200, 86400, 172800, 604800, 1209600};
const std::vector<int> SoapInterval = {10, 20, 30, 60, 120, 300, 600, 900, 1800, 3600, 7200, 18000, 43200};
} // namespace FrameTimes

// The console port row follows checkbox 96, so it is only editable while the console is enabled.
std::unique_ptr<TFrameModel> MakeGeneralFrame(const bool &setupAllowed)
{
    return std::make_unique<TFrameModel>(setupAllowed, QStringLiteral("fSetGeneral"),
                                         std::vector<TFrameRow>{
                                             Text(135, "eDeviceName"),
                                             List(117, "cbHistoryInterval", Times(FrameTimes::History), 10),
                                             Check(96, "chbConsoleAllowed", TTexts::tr("Information console enabled:")),
                                             Number(89, "pbneConsolePort", 10, 65535, 10, While(96)),
                                         });
}

// Every row after the server checkbox 111 depends on it.
std::unique_ptr<TFrameModel> MakeWebFrame(const bool &setupAllowed)
{
    return std::make_unique<TFrameModel>(setupAllowed, QStringLiteral("fSetWeb"),
                                         std::vector<TFrameRow>{
                                             Check(111, "chbAllowed", TTexts::tr("Web server enabled")),
                                             Check(98, "chbGraphics", TTexts::tr("Web graphics enabled"), While(111)),
                                             List(192, "cbInterval", Times(FrameTimes::WebRefresh), 10, 1, While(111)),
                                             Number(189, "pbnePort", 1, 65535, 80, While(111)),
                                         });
}

// The three trap recipients and the send-trap button follow checkbox 105; the community and
// location texts stand alone.
std::unique_ptr<TFrameModel> MakeSnmpFrame(const bool &setupAllowed)
{
    return std::make_unique<TFrameModel>(setupAllowed, QStringLiteral("fSetSNMP"),
                                         std::vector<TFrameRow>{
                                             Text(164, "eReadCommunity"),
                                             Text(188, "eWriteCommunity"),
                                             Text(171, "eSysLoc", 13),
                                             Check(105, "chbTrapAllowed", TTexts::tr("Trap enabled")),
                                             IP(185, "eRecipient1IP", While(105)),
                                             IP(186, "eRecipient2IP", While(105)),
                                             IP(187, "eRecipient3IP", While(105)),
                                         },
                                         std::vector<TFrameButton>{{QStringLiteral("btnSendTrap"), While(105)}});
}

// The offset accepts -1499..1499, and every row after checkbox 106 follows it.
std::unique_ptr<TFrameModel> MakeSntpFrame(const bool &setupAllowed)
{
    return std::make_unique<TFrameModel>(
        setupAllowed, QStringLiteral("fSetSNTP"),
        std::vector<TFrameRow>{
            Check(106, "chbServerAllowed", TTexts::tr("Time synchronization enabled")),
            Check(172, "chbHourSyncAllowed", TTexts::tr("Time synchronization every hour"), While(106)),
            IP(173, "eServerIP", While(106)),
            Number(116, "pbneOffsetGMT", -1499, 1499, -720, While(106)),
        });
}

std::unique_ptr<TFrameModel> MakeSyslogFrame(const bool &setupAllowed)
{
    return std::make_unique<TFrameModel>(setupAllowed, QStringLiteral("fSetSyslog"),
                                         std::vector<TFrameRow>{
                                             Check(109, "chbServerAllowed", TTexts::tr("Syslog enabled")),
                                             IP(180, "eServerIP", While(109)),
                                         },
                                         std::vector<TFrameButton>{{QStringLiteral("btnSendMessage"), While(109)}});
}

// The user password uses a double condition: it needs both security (112) and the user account
// (113) checked, while the admin password needs only 112.
TSetWebSecureModel::TSetWebSecureModel(const bool &setupAllowed)
    : TFrameModel(setupAllowed, QStringLiteral("fSetWebSecure"),
                  {
                      Check(151, "chbDemoMode", TTexts::tr("Demonstration mode")),
                      Check(112, "chbSecurityAllowed", TTexts::tr("Security enabled")),
                      Text(190, "eAdminPassword", LengthSizeLessOne, While(112)),
                      Check(113, "chbUserAllowed", TTexts::tr("User account (displaying only) enabled"), While(112)),
                      Text(191, "eUserPassword", LengthSizeLessOne, While(112, true, 113, true)),
                  })
{
}

// Returns the name of the first edit that blocks saving, or an empty string to accept. The base
// rule runs first, then the password rules in dependency order. For example, with 112 checked, 190
// filled and 113 unchecked, the result is empty.
QString TSetWebSecureModel::FirstNonPlainEdit() const
{
    const QString refused = TFrameModel::FirstNonPlainEdit();
    // A refusal from the base rules takes precedence over the password checks.
    if (!refused.isEmpty())
        return refused;
    // Security without a password would lock everybody out of the pages.
    if (Present(112) && !Checked(112))
        return {};
    if (Present(190) && GetItemText(190).isEmpty())
        return QStringLiteral("eAdminPassword");
    // With the user account off, an empty user password is irrelevant.
    if (Present(113) && !Checked(113))
        return {};
    if (Present(191) && GetItemText(191).isEmpty())
        return QStringLiteral("eUserPassword");
    return {};
}

bool TVersionHolder::Take(const QString &text)
{
    // The text is stored even when it does not parse. Unparseable text becomes version 0, so two
    // unparseable texts report no change.
    Text = text;
    const quint32 version = VersionNumber(text).value_or(0);
    const bool changed = version != Version;
    Version = version;
    return changed;
}

TSetSmtpModel::TSetSmtpModel(const bool &setupAllowed)
    : TFrameModel(setupAllowed, QStringLiteral("fSetSMTP"),
                  {
                      Check(104, "chbServerAllowed", TTexts::tr("E-mail sending enabled")),
                      IP(168, "eServerIP", While(104)),
                      Text(170, "eServerAddress", 32, While(104)),
                      Number(169, "pbneServerPort", 1, 65535, 1, While(104)),
                      Check(99, "chbAuthAllowed", TTexts::tr("SMTP authentication"), While(104)),
                      Text(140, "eUserName", LengthSizeLessOne, While(104, true, 99, true)),
                      Text(137, "ePassword", LengthSizeLessOne, While(104, true, 99, true)),
                      Check(100, "chbShortMailsAllowed", TTexts::tr("Short e-mails enabled"), While(104)),
                      Check(97, "chbDefSenderAllowed", TTexts::tr("Default e-mail sender enabled"), While(104)),
                      Text(142, "eRecipient1", LengthSizeLessOne, While(104)),
                      Text(143, "eRecipient2", LengthSizeLessOne, While(104)),
                      Text(144, "eRecipient3", LengthSizeLessOne, While(104)),
                      Text(145, "eRecipient4", LengthSizeLessOne, While(104)),
                      Text(141, "eSender", LengthSizeLessOne, While(104, true, 97, false)),
                      List(138, "cbAlarmInterval", Times(FrameTimes::AlarmRepeat), 0, 60, While(104)),
                      List(139, "cbInfoInterval", Times(FrameTimes::InfoRepeat), 0, 60, While(104)),
                      List(136, "cbAttachment", AttachmentItems(), 0, 1, While(104, true, 100, false)),
                  },
                  {{QStringLiteral("btnSendMail"), While(104)}})
{
}

// Item 114 is not a row of this frame, so its size and text live in version_ rather than the row
// states.
int TSetSmtpModel::ItemSize(int item) const { return item == 114 ? version_.Size : TFrameModel::ItemSize(item); }

void TSetSmtpModel::SetItemSize(int item, int size)
{
    if (item == 114)
        version_.Size = size;
    else
        TFrameModel::SetItemSize(item, size);
}

QString TSetSmtpModel::GetItemText(int item) const
{
    return item == 114 ? version_.Text : TFrameModel::GetItemText(item);
}

void TSetSmtpModel::SetItemText(int item, const QString &text)
{
    if (item != 114) {
        TFrameModel::SetItemText(item, text);
        return;
    }
    // This must be read before Take overwrites the version. Refilling only when the old or new
    // version is family 4 also lets a move away from family 4 restore the short lists.
    const bool family4Before = version_.Family4();
    if (version_.Take(text) && (version_.Family4() || family4Before))
        FillRepeatLists();
}

// Chooses the long or short repeat lists from the version and rebuilds items 138 and 139 in place.
// Each row reads its held selection first and then tries to select it again in the new items,
// passing 0 as the fallback.
void TSetSmtpModel::FillRepeatLists()
{
    const bool longLists = version_.Family4From(LongRepeatsFrom);
    for (auto [item, shortList, longList] : {std::tuple{138, &FrameTimes::AlarmRepeat, &FrameTimes::AlarmRepeatLong},
                                             std::tuple{139, &FrameTimes::InfoRepeat, &FrameTimes::InfoRepeatLong}}) {
        // Rows 138 and 139 come from the constructor's row list, so StateOf finds them here.
        TRowState &state = *StateOf(item);
        const int held = state.List.SelectedObject(0);
        state.List.Items = Times(longLists ? *longList : *shortList);
        SelectListValue(state.List, held, 0);
    }
}

// The source port may be 0 but the destination port starts at 1. Every row, and the Get IP button,
// follows checkbox 107.
TSetSoapModel::TSetSoapModel(const bool &setupAllowed)
    : TFrameModel(setupAllowed, QStringLiteral("fSetSOAP"),
                  {
                      Check(107, "chbAllowed", TTexts::tr("SOAP protocol enabled")),
                      IP(177, "eServerIP", While(107)),
                      Number(179, "pbneSrcPort", 0, 65535, 0, While(107)),
                      Number(176, "pbneDestPort", 1, 65535, 1, While(107)),
                      Text(174, "eAddress", LengthSizeLessOne, While(107)),
                      Text(178, "ePage", LengthSizeLessOne, While(107)),
                      List(175, "cbSendingInterval", Times(FrameTimes::SoapInterval), 10, 1, While(107)),
                      Check(108, "chbAlarmsAllowed", TTexts::tr("Send SOAP message when alarm occurs"), While(107)),
                  },
                  {{QStringLiteral("btnGetIP"), While(107)}})
{
    // These labels and the panel have no device item; they are registered by control name so the
    // layout can reach them.
    servAddress_.Caption = TTexts::tr("Server address:");
    targetWeb_.Caption = TTexts::tr("Target web page:");
    controls_.Add(QStringLiteral("lServAddress"), &servAddress_);
    controls_.Add(QStringLiteral("lTargetWeb"), &targetWeb_);
    controls_.Add(QStringLiteral("pHTTP"), &http_);
}

QString TSetSoapModel::GetItemText(int item) const
{
    // The module adds the scheme itself; only a leading one is the user's.
    const QString text = TFrameModel::GetItemText(item);
    // Only the address item 174 is stripped; the page and every other item pass through unchanged.
    return item == 174 ? StripHttp(text) : text;
}

// Visibility depends on which items the device has, and enabled state follows checkbox 107. The
// address label shows only without an IP item (177), and the target-page label only with one. The
// http panel goes with item 174.
void TSetSoapModel::AfterLayout()
{
    const bool enabled = Holds(While(107));
    servAddress_.Visible = Present(174) && !Present(177);
    targetWeb_.Visible = (Present(174) || Present(178)) && Present(177);
    http_.Visible = Present(174);
    for (TControlView *view : {static_cast<TControlView *>(&servAddress_), static_cast<TControlView *>(&targetWeb_),
                               static_cast<TControlView *>(&http_)})
        view->Enabled = enabled;
    // The frame's only button is btnGetIP, and it needs both a server IP and an address to act on.
    buttons_.front().second.Visible = Present(177) && Present(174);
}
