#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

#include <array>
#include <functional>

// A Varlo probe's correction constants: gain K and offset Q for temperature
// and for relative humidity, kept by the probe as a ten-word block with a
// CRC, once as made (the factory block) and once as in force (the customer
// block). The calibrator reads, computes, writes and verifies a block
// through two callbacks; it knows no transport.

namespace Varlo {
constexpr int BlockWords = 10;
constexpr int CustomerAddress = 18001;
constexpr int FactoryAddress = 18081;
// Writing 1 here makes the probe take its customer block.
constexpr quint16 CommandRegister = 0x0040;
constexpr int MaxRunWords = 4;
// Which pair of constants an operation changes.
constexpr int Temperature = 0;
constexpr int Humidity = 1;
} // namespace Varlo

// CRC-16/XMODEM (polynomial 0x1021, start 0, no reflection, no final XOR).
quint16 Crc16Xmodem(const QByteArray &bytes);

struct TVarloCalibConsts {
    quint16 Flags = 1;
    float TempK = 1.0F;
    float TempQ = 0.0F;
    float RHK = 1.0F;
    float RHQ = 0.0F;

    // The four constants in the order TempK, TempQ, RHK, RHQ.
    std::array<float, 4> Values() const { return {TempK, TempQ, RHK, RHQ}; }
};

// One constants block in memory. Kind 0: the customer block as read; 1: the
// customer block to be written (word 8, the probe's own flag, is never
// sent); 2: the factory block as read.
class TVarloCalibConstsBuffer {
public:
    explicit TVarloCalibConstsBuffer(int kind);

    int Address = 0;
    std::array<bool, Varlo::BlockWords> WriteMask{};
    std::array<quint16, Varlo::BlockWords> Words{};

    quint16 ComputeCrc() const;
    TVarloCalibConsts GetConsts() const;
    void SetConsts(const TVarloCalibConsts &consts);
    // The CRC matches, the flag is 1 and every constant lies within its
    // limits; an invalid block is replaced by the defaults when asked.
    bool IsValid(bool resetIfInvalid);
    bool Equals(const TVarloCalibConstsBuffer *other) const;
};

struct TVarloCalibConstsBlock {
    int Address = 0;
    QList<quint16> Words;
};

// The writes of a buffer: runs of the words in its mask, at most maxRun
// words each, addressed two registers a word.
class TVarloCalibConstsBlocks {
public:
    TVarloCalibConstsBlocks(const TVarloCalibConstsBuffer &buffer, int maxRun);
    int Count() const { return static_cast<int>(blocks_.size()); }
    const TVarloCalibConstsBlock &operator[](int index) const { return blocks_[index]; }

private:
    QList<TVarloCalibConstsBlock> blocks_;
};

// The limits of the constants, TempK, TempQ, RHK, RHQ.
constexpr std::array<float, 4> VarloConstsMin{0.98F, -1.0F, 0.95F, -6.0F};
constexpr std::array<float, 4> VarloConstsMax{1.02F, 1.0F, 1.05F, 6.0F};

struct TVarloCalibResult {
    // 0 success, 1 factory block unread, 2 customer block unread, 3 customer
    // block invalid, 4 constants not acceptable, 5 write failed, 6 read-back
    // failed, 7 read-back differs; 8 the final command failed.
    quint8 Status = 0;
    bool TempCustom = true;
    bool RHCustom = true;
    std::array<float, 4> ConstsMin = VarloConstsMin;
    std::array<float, 4> ConstsMax = VarloConstsMax;
    std::array<float, 4> ConstsBefore{};
    std::array<float, 4> ConstsAfter{};
    // A failed write was undone: the block that was in force went back and
    // was read back as written.
    bool Repaired = false;
};

class TVarloCalibrator {
public:
    TVarloCalibrator();

    TVarloCalibConstsBuffer FactoryConsts{2};
    TVarloCalibConstsBuffer DeviceConsts{0};
    TVarloCalibConstsBuffer NewConsts{1};
    // Fill a buffer's words from the probe / write blocks to it; both raise
    // on failure.
    std::function<void(TVarloCalibConstsBuffer &)> OnReadBuffer;
    std::function<void(const TVarloCalibConstsBlocks &)> OnWriteBlocks;

    void ReadState(TVarloCalibResult &result);
    // The values enter as the dialog shows them; the constants are kept in
    // single precision.
    void CalibrateOnePoint(int which, TVarloCalibResult &result, double etalon, double current);
    void CalibrateTwoPoint(int which, TVarloCalibResult &result, double etalonHigh, double currentHigh,
                           double etalonLow, double currentLow);
    void RestoreFactory(int which, TVarloCalibResult &result);

private:
    using TFormula = std::function<bool(float &k, float &q)>;
    // formula empty: the pair goes back to the factory's.
    void RunCalibration(int which, TVarloCalibResult &result, const TFormula &formula);
    // Steps shared by every operation: the factory block (an invalid one
    // counts as the defaults) and the customer block, which must be valid.
    bool ReadBlocks(TVarloCalibResult &result);
    bool Read(TVarloCalibConstsBuffer &buffer);
    // After a failed write: the block that was in force goes back.
    bool WriteBack(const TVarloCalibConstsBuffer &previous);
};

// The pair formulas on (K, Q); false (with infinities or NaN in the pair)
// when the points do not determine them.
bool VarloOnePoint(float &k, float &q, double etalon, double current);
bool VarloTwoPoint(float &k, float &q, double etalonHigh, double currentHigh, double etalonLow, double currentLow);

// "Calculated calibration constants are not acceptable." with the K and Q
// lines of the pair of which.
QString VarloRejectText(int which, const TVarloCalibResult &result);
// A constant as the message shows it (7 significant digits, 7 decimals, or
// the words for the infinities and NaN).
QString VarloValueText(float value);

// The state of the customer calibration dialog: one point, or the standard
// calibration at its lower or higher point, the four values and what they
// were when the point was reached. Nothing can be saved until the etalon or
// the reading differs from that (compared at the shown decimals).
class TNewCalibState {
public:
    enum class TStage { OnePoint, Lower, Higher };

    TStage Stage = TStage::Lower;
    int Decimals = 1;
    double EtalonLower = 0;
    double CurrentLower = 0;
    double EtalonHigher = 0;
    double CurrentHigher = 0;

    void RememberLower();
    void RememberHigher();
    bool LowerChanged() const;
    bool HigherChanged() const;

    QString PointCaption() const;
    bool TypeEnabled() const { return Stage != TStage::Higher; }
    bool LowerVisible() const { return Stage != TStage::Higher; }
    bool HigherVisible() const { return Stage == TStage::Higher; }
    bool HigherButtonVisible() const { return Stage == TStage::Lower; }
    bool HigherButtonEnabled() const { return Stage == TStage::Lower && LowerChanged(); }
    bool SaveVisible() const { return Stage != TStage::Lower; }
    bool SaveEnabled() const;

private:
    bool Differs(double a, double b) const;

    double el0_ = 0;
    double cl0_ = 0;
    double eh0_ = 0;
    double ch0_ = 0;
};
