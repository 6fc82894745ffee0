/*
 * Drives TSetChannelsModel and the free functions MergeProbes and ProbeListOfReply without any
 * widget. The helpers below fill a model's items as texts: Describe sets each channel's item
 * sizes, Hold writes a probe's ROM, type and choice, and Name writes a channel's name and enabled
 * flag. The tests then press page controls or call Swap and Move, and check the item texts, the
 * page response's SaveEnabled, and the (channel, quantity, unit) triples that the model passes to
 * OnSelectQuantity.
 */
#include "ethernet/uXPortProbes.h"
#include "ethernetpages/uSetChannels.h"
#include "support/TestEnvironment.h"

#include <QTest>

// The channel page's probe actions without a window: the probes a search
// finds merged into the channels, and what a new probe does to a channel's
// quantity.
class TestSetChannels : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void probesMergeIntoTheChannels_data();
    void probesMergeIntoTheChannels();
    void searchReplyGivesFiveEntries();
    void newProbeKeepsTheTemperatureUnit_data();
    void newProbeKeepsTheTemperatureUnit();
    void failedSearchChangesNothing();
    void aChannelWithoutProbeClonesAnother();
    void swapExchangesWholeSetups();
    void moveButtonsFollowTheShownChannels();
};

namespace {

// Every model in these tests is built with this same flag.
const bool SetupAllowed = true;

// "28 00 00 00 00 00 00 0n": probe n; 0 an empty slot.
TProbeEntry P(int n, int type = 1)
{
    // Slot 0 is the empty entry: EmptyRomCode with type 0.
    if (n == 0)
        return {EmptyRomCode(), 0};
    // The probe number fills the last ROM byte as two decimal digits with a leading zero, so P(9)
    // ends in "09" and P(12) ends in "12". The type defaults to 1.
    return {QStringLiteral("28 00 00 00 00 00 00 %1").arg(n, 2, 10, QLatin1Char('0')), type};
}

// Builds a list of probes of the default type, where 0 stands for an empty slot, as in P.
TProbeList L(std::initializer_list<int> probes)
{
    TProbeList list;
    for (int n : probes)
        list.append(P(n));
    return list;
}

// Channels 1..count with every item of a probe channel.
void Describe(TSetChannelsModel &channels, int count)
{
    // Sizes every item from EnabledItem(n) through ChoiceItem(n): 8 for the ROM item, 17 for the
    // name and 2 for all others. The loop relies on a channel's items being numbered contiguously
    // between those two.
    channels.SetChannelCount(count);
    for (int n = 1; n <= count; ++n)
        for (int item = TSetChannelModel::EnabledItem(n); item <= TSetChannelModel::ChoiceItem(n); ++item)
            channels.SetItemSize(item, item == TSetChannelModel::RomItem(n)    ? 8
                                       : item == TSetChannelModel::NameItem(n) ? 17
                                                                               : 2);
}

void Hold(TSetChannelsModel &channels, int channel, const TProbeEntry &probe, int choice = 0)
{
    // The type and choice are stored as decimal text, so Hold(channels, 2, P(2, 2), 2) writes "2"
    // and "2".
    channels.SetItemText(TSetChannelModel::ProbeItem(channel), QString::number(probe.Type));
    channels.SetItemText(TSetChannelModel::ChoiceItem(channel), QString::number(choice));
    channels.SetItemText(TSetChannelModel::RomItem(channel), probe.Rom);
}

void Name(TSetChannelsModel &channels, int channel, const QString &name, bool enabled)
{
    channels.SetItemText(TSetChannelModel::NameItem(channel), name);
    // An enabled channel is written as "-1" and a disabled one as "0".
    channels.SetItemText(TSetChannelModel::EnabledItem(channel), enabled ? "-1" : "0");
}

// Probe, type, choice, name and enabled state of a channel as its items read.
QStringList Items(const TSetChannelsModel &channels, int channel)
{
    // The order ROM, probe type, choice, name, enabled is the order the expected lists below are
    // written in.
    QStringList items;
    for (int item : {TSetChannelModel::RomItem(channel), TSetChannelModel::ProbeItem(channel),
                     TSetChannelModel::ChoiceItem(channel), TSetChannelModel::NameItem(channel),
                     TSetChannelModel::EnabledItem(channel)})
        items << channels.GetItemText(item);
    return items;
}

using TPicks = QList<std::tuple<int, int, int>>;

} // namespace

// The merged list always has the length of the current channels, not of the found list. Worked
// example from the fourth row: probe 1 stays in channel 2, where it already was, new probe 4 takes
// free channel 1, and new probe 5 skips the occupied channel 2 and lands in channel 3.
void TestSetChannels::probesMergeIntoTheChannels_data()
{
    QTest::addColumn<TProbeList>("found");
    QTest::addColumn<TProbeList>("current");
    QTest::addColumn<TProbeList>("merged");
    QTest::newRow("a kept probe stays, a new one takes the first free channel")
        << L({2, 1, 0, 0, 0}) << L({1, 0, 0, 0, 0}) << L({1, 2, 0, 0, 0});
    QTest::newRow("a probe no longer found leaves its channel") << L({1, 0, 0, 0, 0}) << L({1, 3, 0}) << L({1, 0, 0});
    QTest::newRow("new probes fill the free channels in order, gone ones free theirs")
        << L({4, 5, 1, 0, 0}) << L({0, 9, 1}) << L({4, 5, 1});
    QTest::newRow("a new probe passes over a channel that kept its probe")
        << L({1, 4, 5, 0, 0}) << L({0, 1, 0}) << L({4, 1, 5});
    QTest::newRow("probes beyond the last channel are left out") << L({1, 2, 3, 0, 0}) << L({0, 0}) << L({1, 2});
    QTest::newRow("an empty bus clears every channel") << L({0, 0, 0, 0, 0}) << L({1, 2}) << L({0, 0});
}

void TestSetChannels::probesMergeIntoTheChannels()
{
    QFETCH(TProbeList, found);
    QFETCH(TProbeList, current);
    QFETCH(TProbeList, merged);
    // Each row is checked by comparing whole probe lists, entry by entry.
    QCOMPARE(MergeProbes(found, current), merged);
}

// Each entry in the reply is one type byte followed by eight ROM bytes, as the expected entries
// show. One count byte, two entries and 27 zero bytes make 46 bytes, which is 1 + 5 × 9.
void TestSetChannels::searchReplyGivesFiveEntries()
{
    // Two probes: a humidity probe and one of a kind the program does not know.
    const QByteArray reply = QByteArray::fromHex("02"
                                                 "022611213141516102"
                                                 "07280A0B0C0D0E0F10") +
                             QByteArray(27, '\0');
    // Zero entries come back as empty, which is why slots 2 and 4 compare equal to the empty
    // entry.
    const TProbeList list = ProbeListOfReply(reply);
    QCOMPARE(list.size(), 5);
    QCOMPARE(list[0], (TProbeEntry{"26 11 21 31 41 51 61 02", 2}));
    QCOMPARE(list[1], (TProbeEntry{"28 0A 0B 0C 0D 0E 0F 10", 7}));
    QVERIFY(list[2].Empty() && list[4].Empty());
    QCOMPARE(list[4], (TProbeEntry{EmptyRomCode(), 0}));
    // A count above five reads five entries, never past the reply.
    QByteArray many(46, '\x01');
    many[0] = char(9);
    // All 46 bytes are 0x01 except the count of 9, and the result still stops at five entries.
    QCOMPARE(ProbeListOfReply(many).size(), 5);
}

// The row names state in words what the numeric type, choice, quantity and unit codes mean. In the
// last row, new type 5 gets choice 0 and quantity 1 with unit 1.
void TestSetChannels::newProbeKeepsTheTemperatureUnit_data()
{
    QTest::addColumn<int>("oldType");
    QTest::addColumn<int>("oldChoice");
    QTest::addColumn<int>("newType");
    QTest::addColumn<int>("choice");
    QTest::addColumn<int>("quantity");
    QTest::addColumn<int>("unit");
    QTest::newRow("humidity probe in °F becomes a temperature probe in °F") << 2 << 2 << 1 << 1 << 6 << 3;
    QTest::newRow("humidity probe's humidity becomes °C") << 2 << 0 << 1 << 0 << 6 << 2;
    QTest::newRow("temperature probe in °C becomes a humidity probe's °C") << 1 << 0 << 2 << 1 << 6 << 2;
    QTest::newRow("temperature probe in °F becomes a humidity probe's °F") << 1 << 1 << 2 << 2 << 6 << 3;
    QTest::newRow("a probe of another kind has no quantity") << 1 << 1 << 5 << 0 << 1 << 1;
}

void TestSetChannels::newProbeKeepsTheTemperatureUnit()
{
    QFETCH(int, oldType);
    QFETCH(int, oldChoice);
    QFETCH(int, newType);
    QFETCH(int, choice);
    QFETCH(int, quantity);
    QFETCH(int, unit);
    // Channel 1 holds probe 1 with the old type and choice. Channel 2 holds probe 2 of type 2,
    // which the search finds again.
    TSetChannelsModel channels(SetupAllowed);
    Describe(channels, 2);
    Hold(channels, 1, P(1, oldType), oldChoice);
    Hold(channels, 2, P(2, 2), 0);
    QList<std::tuple<int, int, int>> picked;
    channels.OnSelectQuantity = [&picked](int c, int q, int u) { picked.append({c, q, u}); };
    // The bus now holds another probe where probe 1 was, and probe 2.
    channels.SetProbeFinder([&](TProbeList &found) {
        found = {P(2, 2), P(3, newType), P(0), P(0), P(0)};
        return true;
    });
    // The button is enabled here because a probe finder is set. The failing test checks that it is
    // disabled before one is set.
    QVERIFY(channels.Controls().Control("btnFindProbes").Enabled);
    const TPageResponse response = channels.Controls().Click("btnFindProbes", true);
    // A changed channel makes the click report that saving is enabled.
    QCOMPARE(response.SaveEnabled, std::optional<bool>(true));
    QCOMPARE(channels.GetItemText(TSetChannelModel::RomItem(1)), P(3).Rom);
    QCOMPARE(channels.GetItemText(TSetChannelModel::ProbeItem(1)), QString::number(newType));
    QCOMPARE(channels.GetItemText(TSetChannelModel::ChoiceItem(1)), QString::number(choice));
    // Only the channel whose probe changed reports its quantity; channel 2
    // kept its probe.
    QCOMPARE(picked, (QList<std::tuple<int, int, int>>{{1, quantity, unit}}));
    QCOMPARE(channels.GetItemText(TSetChannelModel::RomItem(2)), P(2).Rom);
}

void TestSetChannels::failedSearchChangesNothing()
{
    TSetChannelsModel channels(SetupAllowed);
    // Describe gives the model two channels.
    Describe(channels, 2);
    // Without a search the button stays disabled.
    QVERIFY(!channels.Controls().Control("btnFindProbes").Enabled);
    Hold(channels, 1, P(1));
    // A finder that returns false must leave channel 1 alone, even though its list is empty and
    // would otherwise clear the channel.
    channels.SetProbeFinder([](TProbeList &found) {
        found = L({0, 0, 0, 0, 0});
        return false;
    });
    const TPageResponse response = channels.Controls().Click("btnFindProbes", true);
    // An unset SaveEnabled means the click did not report a change.
    QVERIFY(!response.SaveEnabled.has_value());
    QCOMPARE(channels.GetItemText(TSetChannelModel::RomItem(1)), P(1).Rom);
    // The same probes found again change nothing either.
    channels.SetProbeFinder([](TProbeList &found) {
        // Probe 1 found in channel 1, where it already is, merges to the same channels, so again
        // no change is reported.
        found = L({1, 0, 0, 0, 0});
        return true;
    });
    QVERIFY(!channels.Controls().Click("btnFindProbes", true).SaveEnabled.has_value());
}

void TestSetChannels::aChannelWithoutProbeClonesAnother()
{
    // Only channel 1 lacks a probe. Channel 2 holds a type-2 probe with choice 2 named "Hall", and
    // channel 3 holds a type-1 probe.
    TSetChannelsModel channels(SetupAllowed);
    Describe(channels, 3);
    Hold(channels, 2, P(2, 2), 2);
    Name(channels, 2, "Hall", true);
    Hold(channels, 3, P(3, 1), 0);
    const TControlRegistry &c1 = channels.Channel(1).Controls();
    // A channel without a probe shows the clone controls instead of the quantity combo. It offers
    // the channels that have probes, in channel order.
    QVERIFY(c1.Control("lCanClone").Visible);
    QVERIFY(!c1.Control("cbQuantity").Visible);
    QCOMPARE(c1.Combo("cbClone").Items.size(), 2);
    QCOMPARE(c1.Combo("cbClone").Items[0].Text, QString("2"));
    QCOMPARE(c1.Combo("cbClone").Items[1].Text, QString("3"));
    // Channels with a probe clone nothing.
    QVERIFY(!channels.Channel(2).Controls().Control("lCanClone").Visible);
    TPicks picked;
    channels.OnSelectQuantity = [&picked](int c, int q, int u) { picked.append({c, q, u}); };
    // Picking entry 0 clones channel 2 into channel 1 in full: ROM, type, choice, name and enabled
    // flag. The quantity for channel 1 is then reported as quantity 6 with unit 3.
    QCOMPARE(c1.Select("cbClone", 0).SaveEnabled, std::optional<bool>(true));
    QCOMPARE(Items(channels, 1), Items(channels, 2));
    QCOMPARE(Items(channels, 1), (QStringList{P(2).Rom, "2", "2", "Hall", "-1"}));
    QCOMPARE(picked, (TPicks{{1, 6, 3}}));
    // Once channel 1 holds a probe, the clone controls hide, and the quantity combo shows the
    // cloned °F choice.
    QVERIFY(!c1.Control("lCanClone").Visible);
    QVERIFY(!c1.Control("cbClone").Visible);
    QCOMPARE(c1.Combo("cbQuantity").SelectedText(), QString("Temperature [°F]"));
}

void TestSetChannels::swapExchangesWholeSetups()
{
    TSetChannelsModel channels(SetupAllowed);
    Describe(channels, 3);
    // Channel 1 gets a type-1 probe with choice 1, and channel 3 a type-2 probe with choice 0.
    // Each also gets a name and enabled flag, so the swap can be checked on all five items.
    Hold(channels, 1, P(1, 1), 1);
    Name(channels, 1, "Inlet", true);
    Hold(channels, 3, P(3, 2), 0);
    Name(channels, 3, "Outlet", false);
    const QStringList first = Items(channels, 1);
    const QStringList third = Items(channels, 3);
    TPicks picked;
    channels.OnSelectQuantity = [&picked](int c, int q, int u) { picked.append({c, q, u}); };
    // Swap moves all five items both ways, then reports each swapped channel's quantity, channel 1
    // before channel 3.
    QCOMPARE(channels.Swap(1, 3).SaveEnabled, std::optional<bool>(true));
    QCOMPARE(Items(channels, 1), third);
    QCOMPARE(Items(channels, 3), first);
    // The alarm rows follow: humidity on channel 1, °F on channel 3.
    QCOMPARE(picked, (TPicks{{1, 7, 4}, {3, 6, 3}}));
    QCOMPARE(channels.Channel(3).Controls().Combo("cbQuantity").SelectedText(), QString("Temperature [°F]"));
    // Swapping two channels that hold the same changes nothing.
    picked.clear();
    // Swapping a channel with itself reports no change.
    QVERIFY(!channels.Swap(2, 2).SaveEnabled.has_value());
    // Channel 2 is made identical to channel 1, which now holds channel 3's old setup. Swapping
    // the two therefore changes nothing and reports no quantity.
    Hold(channels, 2, P(3, 2), 0);
    Name(channels, 2, "Outlet", false);
    QVERIFY(!channels.Swap(1, 2).SaveEnabled.has_value());
    QVERIFY(picked.isEmpty());
}

void TestSetChannels::moveButtonsFollowTheShownChannels()
{
    TSetChannelsModel channels(SetupAllowed);
    // Four channels are described, and then channel 2's items are shrunk to size 0.
    Describe(channels, 4);
    // Channel 2 has no item at all and is not shown.
    for (int item = TSetChannelModel::EnabledItem(2); item <= TSetChannelModel::ChoiceItem(2); ++item)
        channels.SetItemSize(item, 0);
    // A channel whose items all have size 0 is hidden, and so is its move row.
    QVERIFY(!channels.Channel(2).Visible());
    QVERIFY(!channels.Move(2).Visible());
    const TControlRegistry &m1 = channels.Move(1).Controls();
    // The first shown channel keeps a visible but disabled Previous button.
    QVERIFY(m1.Control("btnPrev").Visible && !m1.Control("btnPrev").Enabled);
    QVERIFY(m1.Control("btnNext").Enabled);
    QVERIFY(m1.Control("pDrag").Enabled);
    // Channel 3's previous shown channel is 1, because hidden channel 2 is skipped.
    QCOMPARE(channels.Move(3).Previous(), 1);
    QVERIFY(!channels.Move(4).Controls().Control("btnNext").Enabled);
    // Channel 5 is beyond the described four channels, so its move row is hidden.
    QVERIFY(!channels.Move(5).Visible());
    // btnNext of channel 1 swaps it with channel 3, passing the hidden one.
    Name(channels, 1, "One", true);
    Name(channels, 3, "Three", false);
    // The swap passes over hidden channel 2. This is visible because the names of channels 1 and 3
    // trade places.
    QCOMPARE(m1.Click("btnNext", true).SaveEnabled, std::optional<bool>(true));
    QCOMPARE(channels.GetItemText(TSetChannelModel::NameItem(1)), QString("Three"));
    QCOMPARE(channels.GetItemText(TSetChannelModel::NameItem(3)), QString("One"));
    // Previous on channel 3 swaps back with channel 1, restoring "One".
    channels.Move(3).Controls().Click("btnPrev", true);
    QCOMPARE(channels.GetItemText(TSetChannelModel::NameItem(1)), QString("One"));
    // A single shown channel has nothing to swap with.
    channels.SetChannelCount(1);
    QVERIFY(!channels.Move(1).Controls().Control("pDrag").Enabled);
    QVERIFY(!channels.Move(3).Visible());
}

PELINOR_TEST_MAIN(TestSetChannels)
#include "test_uSetChannels.moc"
