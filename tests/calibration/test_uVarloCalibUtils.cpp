/*
 * Checks the Varlo constants block, the plan that splits it into write requests, and
 * TVarloCalibrator run against TProbe, a probe kept in memory. TProbe holds the customer and
 * factory blocks as registers. Once Attach plugs its callbacks into a calibrator, it serves each
 * buffer read from them and applies each write request, recording every request and throwing
 * EInOutError on a chosen one. The tests then compare statuses, the constants after a call, the
 * requests sent and the blocks left in the registers.
 */
#include "calibration/uVarloCalibUtils.h"
#include "shell/uErrors.h"
#include "support/TestEnvironment.h"

#include <QTest>

#include <cmath>

// The Varlo probe's block, its write plan and the calibrator against a probe
// kept in memory: what it reads, what it writes and what a failed write
// leaves behind.

namespace {

using TBlock = std::array<quint16, Varlo::BlockWords>;

// SetConsts also recomputes the CRC, since a K of 1.02 still passes IsValid in the validity rows,
// so every block built here is valid unless its values are out of range.
TBlock BlockOf(const TVarloCalibConsts &c)
{
    TVarloCalibConstsBuffer b(0);
    b.SetConsts(c);
    return b.Words;
}

// A probe: its two blocks as registers, every write request it got, and a
// write that fails from a given request on.
struct TProbe {
    QMap<int, quint16> registers;
    QList<TVarloCalibConstsBlock> writes;
    int failWrite = 0; // this request fails (1-based; 0 none)
    // Makes every request fail, the repair's included.
    bool failAll = false;

    // Both blocks start from default constants, so an untouched probe is valid.
    TProbe()
    {
        Put(Varlo::CustomerAddress, BlockOf({}));
        Put(Varlo::FactoryAddress, BlockOf({}));
    }
    // Read as ten registers from the block's start.
    void Put(int address, const TBlock &block)
    {
        for (int i = 0; i < Varlo::BlockWords; ++i)
            registers[address + i] = block[i];
    }
    TBlock Get(int address) const
    {
        TBlock block{};
        for (int i = 0; i < Varlo::BlockWords; ++i)
            block[i] = registers.value(address + i);
        return block;
    }
    void Attach(TVarloCalibrator &c)
    {
        // Reads are served from the registers at the buffer's own address, customer or factory.
        c.OnReadBuffer = [this](TVarloCalibConstsBuffer &b) { b.Words = Get(b.Address); };
        c.OnWriteBlocks = [this](const TVarloCalibConstsBlocks &blocks) {
            for (int i = 0; i < blocks.Count(); ++i) {
                // The request is recorded before the failure check, so a failed request still
                // counts in writes, and the throw leaves the later requests of the same plan
                // unsent.
                writes.append(blocks[i]);
                if (failAll || writes.size() == failWrite)
                    throw EInOutError(QStringLiteral("no answer"));
                // Word j of the block is written at its start + 2 j.
                const int first = (blocks[i].Address - Varlo::CustomerAddress) / 2;
                for (int w = 0; w < blocks[i].Words.size(); ++w)
                    registers[Varlo::CustomerAddress + first + w] = blocks[i].Words[w];
            }
        };
    }
    bool CustomerValid() const
    {
        TVarloCalibConstsBuffer b(0);
        b.Words = Get(Varlo::CustomerAddress);
        return b.IsValid(false);
    }
};

} // namespace

class TestVarloCalibUtils : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void crc();
    void defaultBlock();
    void floatWords();
    void validity_data();
    void validity();
    void writePlan();
    void onePointDefaultProbe();
    void kOutOfLimitsWritesNothing();
    void equalReadingsGiveInfinities();
    void factoryWithBadCrcRestoresDefaults();
    void invalidCustomerBlockStops();
    void failedWriteIsRepaired_data();
    void failedWriteIsRepaired();
    void newCalibState();
};

// 0x31C3 is the well-known CRC-16/XMODEM check value for the ASCII digits 1 to 9.
void TestVarloCalibUtils::crc() { QCOMPARE(Crc16Xmodem(QByteArrayLiteral("123456789")), quint16(0x31C3)); }

void TestVarloCalibUtils::defaultBlock()
{
    const TVarloCalibConstsBuffer b(1);
    // Each float takes two words in the byte order floatWords shows, so 1.0 appears as 0x0000,
    // 0x803F; the two pairs read 1 and 0, word 8 holds 0x0100 and word 9 the CRC.
    const TBlock expected{0x0000, 0x803F, 0x0000, 0x0000, 0x0000, 0x803F, 0x0000, 0x0000, 0x0100, 0x99E9};
    QCOMPARE(b.Words, expected);
    // Buffer 1 sits at the customer address and buffer 2 at the factory one.
    QCOMPARE(b.Address, Varlo::CustomerAddress);
    QCOMPARE(TVarloCalibConstsBuffer(2).Address, Varlo::FactoryAddress);
}

void TestVarloCalibUtils::floatWords()
{
    TVarloCalibConstsBuffer b(0);
    TVarloCalibConsts c;
    c.TempQ = 0.4F; // 0x3ECCCCCD, little-endian CD CC CC 3E
    b.SetConsts(c);
    QCOMPARE(b.Words[2], quint16(0xCDCC));
    QCOMPARE(b.Words[3], quint16(0xCC3E));
    QCOMPARE(b.GetConsts().TempQ, 0.4F);
}

void TestVarloCalibUtils::validity_data()
{
    QTest::addColumn<float>("tempK");
    QTest::addColumn<float>("rhQ");
    QTest::addColumn<quint16>("flags");
    QTest::addColumn<bool>("valid");
    QTest::newRow("defaults") << 1.0F << 0.0F << quint16(1) << true;
    // Temperature K is accepted up to 1.02 and RH Q down to -6, bounds included; NaN and a flags
    // word of 2 fail.
    QTest::newRow("K at its upper limit") << 1.02F << 0.0F << quint16(1) << true;
    QTest::newRow("K above") << 1.03F << 0.0F << quint16(1) << false;
    QTest::newRow("RH Q at -6") << 1.0F << -6.0F << quint16(1) << true;
    QTest::newRow("RH Q below") << 1.0F << -6.5F << quint16(1) << false;
    QTest::newRow("NaN") << std::nanf("") << 0.0F << quint16(1) << false;
    QTest::newRow("flag 2") << 1.0F << 0.0F << quint16(2) << false;
}

void TestVarloCalibUtils::validity()
{
    QFETCH(float, tempK);
    QFETCH(float, rhQ);
    QFETCH(quint16, flags);
    QFETCH(bool, valid);
    TVarloCalibConstsBuffer b(0);
    TVarloCalibConsts c;
    c.TempK = tempK;
    c.RHQ = rhQ;
    c.Flags = flags;
    b.SetConsts(c);
    QCOMPARE(b.IsValid(false), valid);
    b.Words[9] ^= 1; // a CRC that does not match never passes
    QVERIFY(!b.IsValid(true));
    QCOMPARE(b.Words, TVarloCalibConstsBuffer(0).Words); // reset to the defaults
}

void TestVarloCalibUtils::writePlan()
{
    // With two register addresses per word, the first two runs of four words at 18001 and 18009
    // are contiguous, while the third starts five words after the second; one word between them is
    // not written, and the third run carries the CRC 0x99E9 alone.
    const TVarloCalibConstsBlocks plan(TVarloCalibConstsBuffer(1), Varlo::MaxRunWords);
    QCOMPARE(plan.Count(), 3);
    QCOMPARE(plan[0].Address, 18001);
    QCOMPARE(plan[0].Words.size(), 4);
    QCOMPARE(plan[1].Address, 18009);
    QCOMPARE(plan[1].Words.size(), 4);
    QCOMPARE(plan[2].Address, 18019);
    QCOMPARE(plan[2].Words, QList<quint16>{0x99E9});
}

void TestVarloCalibUtils::onePointDefaultProbe()
{
    TProbe probe;
    TVarloCalibrator c;
    probe.Attach(c);
    TVarloCalibResult r;
    // Etalon 25.0 against 24.6 on a default probe gives K 1 and Q 0.4, sent as the plan's three
    // requests with the last to 18019; only the temperature pair becomes custom.
    c.CalibrateOnePoint(Varlo::Temperature, r, 25.0, 24.6);
    QCOMPARE(r.Status, quint8(0));
    QCOMPARE(probe.writes.size(), 3);
    QCOMPARE(probe.writes[2].Address, 18019);
    QCOMPARE(r.ConstsAfter[0], 1.0F);
    QCOMPARE(r.ConstsAfter[1], 0.4F);
    QVERIFY(r.TempCustom);
    QVERIFY(!r.RHCustom);
    QVERIFY(probe.CustomerValid());
}

void TestVarloCalibUtils::kOutOfLimitsWritesNothing()
{
    TProbe probe;
    TVarloCalibrator c;
    probe.Attach(c);
    TVarloCalibResult r;
    // Etalons 0 and 103 read as 0 and 100: K = 1.03.
    c.CalibrateTwoPoint(Varlo::Temperature, r, 103.0, 100.0, 0.0, 0.0);
    // Status 4 rejects the constants before any request is sent; the reject text quotes K with
    // seven decimals and its range of 0.98 to 1.02 in the current locale.
    QCOMPARE(r.Status, quint8(4));
    QVERIFY(probe.writes.isEmpty());
    const QString text = VarloRejectText(Varlo::Temperature, r);
    QVERIFY2(text.startsWith(QStringLiteral("Calculated calibration constants are not acceptable.\r\n\r\n")),
             qPrintable(text));
    const QLocale l;
    const QString kLine = QStringLiteral("K = %1. It can take values from %2 to %3.")
                              .arg(l.toString(1.03, 'f', 7), l.toString(0.98, 'f', 2), l.toString(1.02, 'f', 2));
    QVERIFY2(text.contains(kLine), qPrintable(text));
}

void TestVarloCalibUtils::equalReadingsGiveInfinities()
{
    TProbe probe;
    TVarloCalibrator c;
    probe.Attach(c);
    TVarloCalibResult r;
    // Readings of 50 and 50 for etalons 75 and 11 give K = 64 / 0, positive infinity; the text
    // also quotes RH Q's lower limit -6 in the locale's form.
    c.CalibrateTwoPoint(Varlo::Humidity, r, 75.0, 50.0, 11.0, 50.0);
    QCOMPARE(r.Status, quint8(4));
    QVERIFY(probe.writes.isEmpty());
    const QString text = VarloRejectText(Varlo::Humidity, r);
    QVERIFY2(text.contains(QStringLiteral("K = positive infinity.")), qPrintable(text));
    // Q's numerator 50 * 11 - 50 * 75 + 64 * 0 is negative.
    QVERIFY2(text.contains(QStringLiteral("Q = negative infinity.")), qPrintable(text));
    QVERIFY2(text.contains(QLocale().toString(-6.0, 'f', 2)), qPrintable(text));
}

void TestVarloCalibUtils::factoryWithBadCrcRestoresDefaults()
{
    TProbe probe;
    TVarloCalibConsts customer;
    customer.TempK = 1.01F;
    customer.TempQ = 0.3F;
    customer.RHQ = -2.0F;
    // The customer block holds custom values in both pairs; flipping one bit in each byte of word
    // 9 spoils the factory block's CRC.
    probe.Put(Varlo::CustomerAddress, BlockOf(customer));
    TVarloCalibConsts factory;
    factory.TempQ = 0.5F;
    TBlock spoilt = BlockOf(factory);
    spoilt[9] ^= 0x0101;
    probe.Put(Varlo::FactoryAddress, spoilt);
    TVarloCalibrator c;
    probe.Attach(c);
    TVarloCalibResult r;
    // With no valid factory block the temperature pair goes back to 1 and 0 rather than to the
    // factory Q of 0.5, and the humidity pair keeps its custom Q of -2.
    c.RestoreFactory(Varlo::Temperature, r);
    QCOMPARE(r.Status, quint8(0));
    QCOMPARE(r.ConstsAfter[0], 1.0F);
    QCOMPARE(r.ConstsAfter[1], 0.0F);
    QCOMPARE(r.ConstsAfter[3], -2.0F); // the other pair stays
    QVERIFY(!r.TempCustom);
    QVERIFY(r.RHCustom);
}

void TestVarloCalibUtils::invalidCustomerBlockStops()
{
    TProbe probe;
    TVarloCalibConsts flag2;
    // A customer block with flags 2 is invalid: reading the state and a factory restore both stop
    // with status 3 and write nothing.
    flag2.Flags = 2;
    probe.Put(Varlo::CustomerAddress, BlockOf(flag2));
    TVarloCalibrator c;
    probe.Attach(c);
    TVarloCalibResult r;
    c.ReadState(r);
    QCOMPARE(r.Status, quint8(3));
    c.RestoreFactory(Varlo::Humidity, r);
    QCOMPARE(r.Status, quint8(3));
    QVERIFY(probe.writes.isEmpty());
}

void TestVarloCalibUtils::failedWriteIsRepaired_data()
{
    QTest::addColumn<int>("failWrite");
    QTest::addColumn<bool>("failAll");
    QTest::addColumn<int>("requests");
    QTest::addColumn<bool>("repaired");
    // The second request fails: the three of the old block go again.
    QTest::newRow("after the first request") << 2 << false << 5 << true;
    // Every later write fails too: the probe cannot be mended now.
    QTest::newRow("nothing goes through") << 0 << true << 2 << false;
}

void TestVarloCalibUtils::failedWriteIsRepaired()
{
    QFETCH(int, failWrite);
    QFETCH(bool, failAll);
    QFETCH(int, requests);
    QFETCH(bool, repaired);
    TProbe probe;
    probe.failWrite = failWrite;
    probe.failAll = failAll;
    TVarloCalibrator c;
    probe.Attach(c);
    TVarloCalibResult r;
    c.CalibrateOnePoint(Varlo::Temperature, r, 25.0, 24.6);
    // Both rows end in status 5, and every attempt counts, failed ones included: 2 + 3 requests
    // when the old block is written back, 1 + 1 when the repair's first request fails too.
    QCOMPARE(r.Status, quint8(5));
    QCOMPARE(r.Repaired, repaired);
    QCOMPARE(probe.writes.size(), requests);
    if (repaired) {
        QVERIFY(probe.CustomerValid());
        // After the repair the customer registers again hold the default block the probe had
        // before the calibration.
        QCOMPARE(probe.Get(Varlo::CustomerAddress), BlockOf({}));
    }
}

void TestVarloCalibUtils::newCalibState()
{
    using TStage = TNewCalibState::TStage;
    TNewCalibState st;
    // Equal etalon and current values are remembered as the lower point; Higher stays off until
    // the etalon moves, and a move of 0.44 counts even though it is shown as 25.0.
    st.EtalonLower = st.CurrentLower = 24.6;
    st.RememberLower();
    QVERIFY(!st.HigherButtonEnabled());
    QVERIFY(!st.SaveVisible());
    st.EtalonLower = 25.04; // shown as 25.0
    QVERIFY(st.HigherButtonEnabled());
    st.Stage = TStage::Higher;
    st.EtalonHigher = st.CurrentHigher = 50.0;
    // Once the higher point is remembered, Save shows but stays off until a value differs from it,
    // here the higher current 50.2.
    st.RememberHigher();
    QVERIFY(st.SaveVisible());
    QVERIFY(!st.SaveEnabled());
    QVERIFY(!st.TypeEnabled());
    QCOMPARE(st.PointCaption(), QStringLiteral("Higher calibration point:"));
    st.CurrentHigher = 50.2;
    QVERIFY(st.SaveEnabled());
    st.Stage = TStage::OnePoint;
    QVERIFY(st.SaveEnabled()); // the lower etalon was changed
    QCOMPARE(st.PointCaption(), QStringLiteral("Calibration point:"));
}

PELINOR_TEST_MAIN(TestVarloCalibUtils)
#include "test_uVarloCalibUtils.moc"
