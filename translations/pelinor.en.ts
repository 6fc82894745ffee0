<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="en">
<context>
    <name>AppFolders</name>
    <message>
        <location filename="../src/shell/uAppFolders.cpp" line="70"/>
        <location filename="../src/shell/uAppFolders.cpp" line="71"/>
        <source>Sensors Setup Utility</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CO2Calib</name>
    <message>
        <location filename="../src/calibration/uCO2CalibUtils.cpp" line="167"/>
        <source>The buffer does not contain any data.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CalibReport</name>
    <message>
        <location filename="../src/calibration/uCO2CalibSensor.cpp" line="57"/>
        <source>CO2 calibration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/calibration/uCO2CalibSensor.cpp" line="235"/>
        <source>CO2 factory setting restored</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/calibration/uCalibJournal.cpp" line="34"/>
        <source>Calibration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/calibration/uCalibJournal.cpp" line="40"/>
        <location filename="../src/calibration/uCalibJournal.cpp" line="70"/>
        <source>Calibration report</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/calibration/uCalibJournal.cpp" line="41"/>
        <source>Sensor: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/calibration/uCalibJournal.cpp" line="42"/>
        <source>Serial number: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/calibration/uCalibJournal.cpp" line="43"/>
        <source>Firmware: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/calibration/uCalibJournal.cpp" line="44"/>
        <source>Date: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/calibration/uCalibJournal.cpp" line="53"/>
        <source>Constants (before → after):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/calibration/uCalibJournal.cpp" line="56"/>
        <source>Result: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/calibration/uCalibJournal.cpp" line="60"/>
        <source>No calibration was written.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/calibration/uCalibJournal.cpp" line="74"/>
        <location filename="../src/calibration/uCalibJournal.cpp" line="97"/>
        <location filename="../src/calibration/uCalibJournal.cpp" line="98"/>
        <source>%1: the report cannot be written</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Calibration</name>
    <message>
        <location filename="../src/calibration/uCalibGroups.cpp" line="35"/>
        <source>One point calibration is not supported by this device.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/calibration/uNewCalib.cpp" line="81"/>
        <source>Computed value(s) out of range!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/calibration/uNewCalib.cpp" line="185"/>
        <source>Sensor error, calibration cannot be carried out!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/calibration/uCalibWriter.cpp" line="28"/>
        <source>Calibration value(s) saved.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/calibration/uPointCalib.cpp" line="32"/>
        <source>One point calibration in use! It must be revoked first.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/calibration/uPointCalib.cpp" line="66"/>
        <source>The simplest way to revoke one point calibration is to press a button</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/calibration/uPointCalib.cpp" line="67"/>
        <source>&apos;Revoke One Point Calibration&apos; in the standard calibration form.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/calibration/uPointCalib.cpp" line="70"/>
        <source>One point calibration was revoked.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/calibration/uProbeData.cpp" line="216"/>
        <source>temperature</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/calibration/uProbeData.cpp" line="218"/>
        <source>humidity+temperature</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/calibration/uProbeData.cpp" line="219"/>
        <source>unknown</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/calibration/uProbeData.cpp" line="287"/>
        <location filename="../src/calibration/uProbeData.cpp" line="316"/>
        <source>Writing probe parameters has failed!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/calibration/uProbeData.cpp" line="297"/>
        <source>an unknown error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/calibration/uProbeData.cpp" line="302"/>
        <source>a short circuit on the bus</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/calibration/uProbeData.cpp" line="303"/>
        <source>a cyclic redundancy check error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/calibration/uProbeData.cpp" line="304"/>
        <source>a probe cannot be addressed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/calibration/uProbeData.cpp" line="305"/>
        <source>the bus reset cannot be performed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/calibration/uProbeData.cpp" line="306"/>
        <source>a scratchpad memory storing error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/calibration/uProbeData.cpp" line="307"/>
        <source>an unsupported probe type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/calibration/uProbeData.cpp" line="308"/>
        <source>system has not been initialized yet</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/calibration/uProbeData.cpp" line="309"/>
        <source>another command is being executed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/calibration/uProbeData.cpp" line="317"/>
        <source>Reading probe parameters has failed!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/calibration/uProbeData.cpp" line="318"/>
        <source>ROM code: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/calibration/uProbeData.cpp" line="319"/>
        <source>Reason: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/calibration/uVarloCalibUtils.cpp" line="309"/>
        <source>undefined value</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/calibration/uVarloCalibUtils.cpp" line="311"/>
        <source>positive infinity</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/calibration/uVarloCalibUtils.cpp" line="311"/>
        <source>negative infinity</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/calibration/uVarloCalibUtils.cpp" line="321"/>
        <source>%1 = %2. It can take values from %3 to %4.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/calibration/uVarloCalibUtils.cpp" line="326"/>
        <source>Calculated calibration constants are not acceptable.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/calibration/uVarloCalibUtils.cpp" line="355"/>
        <source>Calibration point:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/calibration/uVarloCalibUtils.cpp" line="356"/>
        <source>Lower calibration point:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/calibration/uVarloCalibUtils.cpp" line="359"/>
        <source>Higher calibration point:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CommSettings</name>
    <message>
        <location filename="../src/shell/uCommSettings.cpp" line="83"/>
        <source>Device address is required!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/shell/uCommSettings.cpp" line="85"/>
        <source>Invalid device address!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/shell/uCommSettings.cpp" line="87"/>
        <source>IP address is required!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/shell/uCommSettings.cpp" line="89"/>
        <source>Invalid IP address!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/shell/uCommSettings.cpp" line="91"/>
        <source>Invalid baud rate!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Messages</name>
    <message>
        <location filename="../src/shell/uMessages.cpp" line="44"/>
        <source>Warning</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/shell/uMessages.cpp" line="45"/>
        <source>Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/shell/uMessages.cpp" line="46"/>
        <source>Information</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/shell/uMessages.cpp" line="47"/>
        <source>Confirm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/shell/uMessages.cpp" line="127"/>
        <source>Sensor is write-protected! Please close jumper or hold &apos;Set&apos; button while writing!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TAlt2PreFrame</name>
    <message>
        <location filename="../src/serialconfig/uAlt2Pre.cpp" line="24"/>
        <source>Altitude on the spot of the sensor installation:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/serialconfig/uAlt2Pre.cpp" line="25"/>
        <source>(makes measuring of CO2 concentration more accurate)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/serialconfig/uAlt2Pre.cpp" line="26"/>
        <source>m</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/serialconfig/uAlt2Pre.cpp" line="27"/>
        <source>Automatically</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TBusScan</name>
    <message>
        <location filename="../src/shell/uBusScan.cpp" line="209"/>
        <source>less than a second left</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/shell/uBusScan.cpp" line="211"/>
        <source>%1 s left</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/shell/uBusScan.cpp" line="212"/>
        <source>%1 min %2 s left</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TCO2Calib</name>
    <message>
        <location filename="../src/serialconfig/uSerialPages.cpp" line="34"/>
        <source>Unexpected sensor read/write failure occured!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TCO2IndPageModel</name>
    <message>
        <location filename="../src/serialconfig/uCO2IndPageModel.cpp" line="24"/>
        <source>Enabled</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TCalibGroups</name>
    <message>
        <location filename="../src/calibration/uCalibGroups.ui" line="10"/>
        <source>Temperature calibration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/calibration/uCalibGroups.ui" line="14"/>
        <location filename="../src/calibration/uCalibGroups.ui" line="19"/>
        <source>ADC:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/calibration/uCalibGroups.ui" line="16"/>
        <location filename="../src/calibration/uCalibGroups.ui" line="21"/>
        <location filename="../src/calibration/uCalibGroups.ui" line="34"/>
        <location filename="../src/calibration/uCalibGroups.ui" line="40"/>
        <location filename="../src/calibration/uCalibGroups.ui" line="55"/>
        <location filename="../src/calibration/uCalibGroups.ui" line="62"/>
        <source>Sample</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/calibration/uCalibGroups.ui" line="22"/>
        <location filename="../src/calibration/uCalibGroups.ui" line="41"/>
        <source>Beware! One point calibration in use!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/calibration/uCalibGroups.ui" line="23"/>
        <location filename="../src/calibration/uCalibGroups.ui" line="42"/>
        <source>One Point Calibration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/calibration/uCalibGroups.ui" line="24"/>
        <location filename="../src/calibration/uCalibGroups.ui" line="44"/>
        <source>Revoke One Point Calibration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/calibration/uCalibGroups.ui" line="27"/>
        <source>Relative humidity calibration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/calibration/uCalibGroups.ui" line="30"/>
        <location filename="../src/calibration/uCalibGroups.ui" line="36"/>
        <source>%</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/calibration/uCalibGroups.ui" line="43"/>
        <location filename="../src/calibration/uCalibGroups.ui" line="65"/>
        <source>Compute and Save Calibration Constants</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/calibration/uCalibGroups.ui" line="47"/>
        <source>Atmospheric pressure calibration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/calibration/uCalibGroups.ui" line="49"/>
        <location filename="../src/calibration/uCalibGroups.ui" line="56"/>
        <source>Value:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/calibration/uCalibGroups.ui" line="52"/>
        <location filename="../src/calibration/uCalibGroups.ui" line="59"/>
        <source>P:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/calibration/uCalibGroups.ui" line="63"/>
        <source>Filter:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/calibration/uCalibGroups.ui" line="64"/>
        <source>Coefficient for a pressure filter. It can take values from 0,01 to 1,00.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/calibration/uCalibGroups.ui" line="68"/>
        <source>CO2 concentration calibration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/calibration/uCalibGroups.ui" line="69"/>
        <source>CO2 Customer Calibration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/calibration/uCalibGroups.ui" line="69"/>
        <source>Restore To Factory Setting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/calibration/uCalibGroups.ui" line="71"/>
        <source>CO2 range setting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/calibration/uCalibGroups.ui" line="72"/>
        <source>CO2 range:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/calibration/uCalibGroups.ui" line="72"/>
        <source>2000 ppm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/calibration/uCalibGroups.ui" line="72"/>
        <source>5000 ppm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/calibration/uCalibGroups.ui" line="72"/>
        <source>10000 ppm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/calibration/uCalibGroups.ui" line="74"/>
        <source>History...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/calibration/uCalibGroups.ui" line="74"/>
        <source>The writes to the connected sensor.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/calibration/uCalibGroups.ui" line="74"/>
        <source>Report...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/calibration/uCalibGroups.ui" line="74"/>
        <source>Write a PDF report of the calibrations made since the sensor was connected.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/calibration/uCalibGroups.cpp" line="69"/>
        <source>Calibration report</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/calibration/uCalibGroups.cpp" line="69"/>
        <source>PDF files (*.pdf)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/calibration/uCalibGroups.cpp" line="117"/>
        <source>The calibration report was written to %1.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TConfManGroup</name>
    <message>
        <location filename="../src/backup/uConfManGroup.ui" line="5"/>
        <source>Configuration management</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/backup/uConfManGroup.ui" line="8"/>
        <location filename="../src/backup/uConfManGroup.ui" line="37"/>
        <source>Notice:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/backup/uConfManGroup.ui" line="13"/>
        <source>Comment on the current sensor configuration that will be backed up to your disk.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/backup/uConfManGroup.ui" line="18"/>
        <source>Backup</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/backup/uConfManGroup.ui" line="19"/>
        <source>Backup the current sensor configuration to your disk.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/backup/uConfManGroup.ui" line="23"/>
        <source>From date:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/backup/uConfManGroup.ui" line="27"/>
        <source>Choice of a configuration backup stored on your disk according to the time stamp.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/backup/uConfManGroup.ui" line="32"/>
        <source>Restore</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/backup/uConfManGroup.ui" line="33"/>
        <source>Restore the sensor configuration from the selected configuration backup.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/backup/uConfManGroup.ui" line="41"/>
        <source>Comment on the selected configuration backup that is stored on your disk.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TConnectFailure</name>
    <message>
        <location filename="../src/shell/uConnectFailure.cpp" line="55"/>
        <source>The port does not exist.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/shell/uConnectFailure.cpp" line="56"/>
        <source>The port is not a serial device.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/shell/uConnectFailure.cpp" line="57"/>
        <source>Another program holds the port.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/shell/uConnectFailure.cpp" line="61"/>
        <source>The port failed (%1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/shell/uConnectFailure.cpp" line="62"/>
        <location filename="../src/shell/uConnectFailure.cpp" line="122"/>
        <source>No answer from the sensor.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/shell/uConnectFailure.cpp" line="63"/>
        <source>The sensor answered: %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/shell/uConnectFailure.cpp" line="64"/>
        <source>The sensor answered with a damaged frame (%1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/shell/uConnectFailure.cpp" line="65"/>
        <source>What came back did not fit the request (%1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/shell/uConnectFailure.cpp" line="66"/>
        <source>The sensor answered with a segment whose checksum is wrong.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/shell/uConnectFailure.cpp" line="81"/>
        <source>service cable</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/shell/uConnectFailure.cpp" line="85"/>
        <source>, %1 bit/s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/shell/uConnectFailure.cpp" line="87"/>
        <location filename="../src/shell/uConnectFailure.cpp" line="88"/>
        <source>, address %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/shell/uConnectFailure.cpp" line="99"/>
        <source>Check that the adapter is plugged in and the COM port chosen.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/shell/uConnectFailure.cpp" line="100"/>
        <source>Close the other program or choose another COM port.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/shell/uConnectFailure.cpp" line="101"/>
        <source>After joining the group, log in again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/shell/uConnectFailure.cpp" line="106"/>
        <source>Check the interface chosen.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/shell/uConnectFailure.cpp" line="107"/>
        <source>Check the address, the baud rate and the interface chosen.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/shell/uConnectFailure.cpp" line="112"/>
        <source>Check the network cable, the power and the IP address.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/shell/uConnectFailure.cpp" line="113"/>
        <source>Check the cable and the power, then the address and the baud rate.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/shell/uConnectFailure.cpp" line="59"/>
        <source>You have no permission to open the port: your user must join the group &quot;%1&quot; that owns it.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TInputPageModel</name>
    <message>
        <location filename="../src/serialconfig/uInputPageModel.cpp" line="35"/>
        <source>opened</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/serialconfig/uInputPageModel.cpp" line="35"/>
        <source>closed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/serialconfig/uInputPageModel.cpp" line="36"/>
        <source>on input closing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/serialconfig/uInputPageModel.cpp" line="37"/>
        <source>on input opening</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TLang</name>
    <message>
        <location filename="../src/shell/uLang.cpp" line="23"/>
        <source>Information</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/shell/uLang.cpp" line="25"/>
        <source>You must restart the application for the language changes to take effect.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TMessageBoxUi</name>
    <message>
        <location filename="../src/shell/uMessageBoxUi.cpp" line="52"/>
        <source>&amp;All</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TOutputPageModel</name>
    <message>
        <location filename="../src/serialconfig/uOutputPageModel.cpp" line="117"/>
        <source>Beware !  The current loop of Channel 1 acts as a power supply !</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/serialconfig/uOutputPageModel.cpp" line="266"/>
        <source>mA</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/serialconfig/uOutputPageModel.cpp" line="266"/>
        <source>V</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/serialconfig/uOutputPageModel.cpp" line="444"/>
        <source>The difference between the output values is too small!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/serialconfig/uOutputPageModel.cpp" line="444"/>
        <source> Accept the given value?</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TPressAltFrame</name>
    <message>
        <location filename="../src/serialconfig/uPressAlt.cpp" line="51"/>
        <source>meters above sea level</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/serialconfig/uPressAlt.cpp" line="52"/>
        <source>atmospheric pressure offset</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/serialconfig/uPressAlt.cpp" line="78"/>
        <source>m</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TProbeCalibGroups</name>
    <message>
        <location filename="../src/calibration/uProbeCalibGroups.ui" line="10"/>
        <location filename="../src/calibration/uProbeCalibGroups.ui" line="53"/>
        <source>Temperature calibration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/calibration/uProbeCalibGroups.ui" line="12"/>
        <source>Etalon value:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/calibration/uProbeCalibGroups.ui" line="15"/>
        <source>K:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/calibration/uProbeCalibGroups.ui" line="17"/>
        <source>Current value:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/calibration/uProbeCalibGroups.ui" line="20"/>
        <source>Q:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/calibration/uProbeCalibGroups.ui" line="22"/>
        <location filename="../src/calibration/uProbeCalibGroups.ui" line="47"/>
        <source>Beware! One point calibration in use!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/calibration/uProbeCalibGroups.ui" line="23"/>
        <location filename="../src/calibration/uProbeCalibGroups.ui" line="48"/>
        <source>One Point Calibration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/calibration/uProbeCalibGroups.ui" line="24"/>
        <location filename="../src/calibration/uProbeCalibGroups.ui" line="50"/>
        <source>Revoke One Point Calibration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/calibration/uProbeCalibGroups.ui" line="27"/>
        <location filename="../src/calibration/uProbeCalibGroups.ui" line="64"/>
        <source>Relative humidity calibration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/calibration/uProbeCalibGroups.ui" line="29"/>
        <location filename="../src/calibration/uProbeCalibGroups.ui" line="38"/>
        <source>Etalon:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/calibration/uProbeCalibGroups.ui" line="31"/>
        <location filename="../src/calibration/uProbeCalibGroups.ui" line="40"/>
        <source>%RH</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/calibration/uProbeCalibGroups.ui" line="32"/>
        <location filename="../src/calibration/uProbeCalibGroups.ui" line="41"/>
        <source>Current:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/calibration/uProbeCalibGroups.ui" line="34"/>
        <location filename="../src/calibration/uProbeCalibGroups.ui" line="43"/>
        <source>T:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/calibration/uProbeCalibGroups.ui" line="37"/>
        <location filename="../src/calibration/uProbeCalibGroups.ui" line="46"/>
        <source>Sample</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/calibration/uProbeCalibGroups.ui" line="49"/>
        <source>Compute and Save Calibration Constants</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/calibration/uProbeCalibGroups.ui" line="55"/>
        <location filename="../src/calibration/uProbeCalibGroups.ui" line="66"/>
        <source>K =</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/calibration/uProbeCalibGroups.ui" line="57"/>
        <location filename="../src/calibration/uProbeCalibGroups.ui" line="68"/>
        <source>Q =</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/calibration/uProbeCalibGroups.ui" line="59"/>
        <location filename="../src/calibration/uProbeCalibGroups.ui" line="70"/>
        <source>Customer Calibration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/calibration/uProbeCalibGroups.ui" line="60"/>
        <location filename="../src/calibration/uProbeCalibGroups.ui" line="71"/>
        <source>Customer calibration is in use.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/calibration/uProbeCalibGroups.ui" line="61"/>
        <location filename="../src/calibration/uProbeCalibGroups.ui" line="72"/>
        <source>Restore To Factory Setting</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TProtocol</name>
    <message>
        <location filename="../src/model/uProtocol.cpp" line="14"/>
        <source>Unknown</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/model/uProtocol.cpp" line="30"/>
        <source>ModBus</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/model/uProtocol.cpp" line="31"/>
        <source>Adam without CRC</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/model/uProtocol.cpp" line="32"/>
        <source>Adam with CRC</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/model/uProtocol.cpp" line="33"/>
        <source>Amit Arion</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/model/uProtocol.cpp" line="34"/>
        <source>HWg Poseidon</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TQuantity</name>
    <message>
        <location filename="../src/model/uQuantity.cpp" line="89"/>
        <location filename="../src/model/uQuantity.cpp" line="90"/>
        <source>Computed quantity</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/model/uQuantity.cpp" line="91"/>
        <source>Binary input</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/model/uQuantity.cpp" line="92"/>
        <source>CO2 level</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/model/uQuantity.cpp" line="93"/>
        <source>Relay output</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/model/uQuantity.cpp" line="94"/>
        <source>Far relay control</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/model/uQuantity.cpp" line="95"/>
        <source>Temperature</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/model/uQuantity.cpp" line="96"/>
        <source>Relative humidity</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/model/uQuantity.cpp" line="97"/>
        <source>Atmospheric pressure</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/model/uQuantity.cpp" line="98"/>
        <source>CO2 concentration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/model/uQuantity.cpp" line="99"/>
        <source>Dew point</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/model/uQuantity.cpp" line="100"/>
        <source>Absolute humidity</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/model/uQuantity.cpp" line="101"/>
        <source>Specific humidity</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/model/uQuantity.cpp" line="102"/>
        <source>Mixing ratio</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/model/uQuantity.cpp" line="103"/>
        <source>Specific enthalpy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/model/uQuantity.cpp" line="104"/>
        <source>Humidex</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/model/uQuantity.cpp" line="129"/>
        <source>Immediate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/model/uQuantity.cpp" line="130"/>
        <source>Average</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TRelayPageModel</name>
    <message>
        <location filename="../src/serialconfig/uRelayPageModel.cpp" line="53"/>
        <source>open</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/serialconfig/uRelayPageModel.cpp" line="53"/>
        <source>close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/serialconfig/uRelayPageModel.cpp" line="54"/>
        <source>There is possible to control output relay status with using of Modbus communication protocol</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/serialconfig/uRelayPageModel.cpp" line="55"/>
        <source>After power up output relay will be</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/serialconfig/uRelayPageModel.cpp" line="57"/>
        <source>Then there is possible to change relay status by Modbus communication protocol command only</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/serialconfig/uRelayPageModel.cpp" line="59"/>
        <source>Eventually after saving changes, use Information page to test this function</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/serialconfig/uRelayPageModel.cpp" line="67"/>
        <source>Allow to deactivate by using ESC button</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/serialconfig/uRelayPageModel.cpp" line="69"/>
        <source>less</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/serialconfig/uRelayPageModel.cpp" line="69"/>
        <source>greater</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/serialconfig/uRelayPageModel.cpp" line="70"/>
        <source>closed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/serialconfig/uRelayPageModel.cpp" line="70"/>
        <source>opened</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/serialconfig/uRelayPageModel.cpp" line="71"/>
        <source>Keep relay status</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/serialconfig/uRelayPageModel.cpp" line="72"/>
        <source>Open relay</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/serialconfig/uRelayPageModel.cpp" line="73"/>
        <source>Close relay</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/serialconfig/uRelayPageModel.cpp" line="74"/>
        <source>start internal acoustic indication</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/serialconfig/uRelayPageModel.cpp" line="75"/>
        <location filename="../src/serialconfig/uRelayPageModel.cpp" line="76"/>
        <source>send warning messages by Ethernet</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/serialconfig/uRelayPageModel.cpp" line="210"/>
        <source>None</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/serialconfig/uRelayPageModel.cpp" line="225"/>
        <source>Binary input 1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/serialconfig/uRelayPageModel.cpp" line="226"/>
        <source>Binary input 2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/serialconfig/uRelayPageModel.cpp" line="227"/>
        <source>Binary input 3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/serialconfig/uRelayPageModel.cpp" line="230"/>
        <source>Far relay control 0</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/serialconfig/uRelayPageModel.cpp" line="231"/>
        <source>Far relay control 1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/serialconfig/uRelayPageModel.cpp" line="358"/>
        <source>This device contains an older firmware version, selected setting is not supported there.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/serialconfig/uRelayPageModel.cpp" line="359"/>
        <source>To set up the device as follows, firmware updating will be needed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/serialconfig/uRelayPageModel.cpp" line="360"/>
        <source>Please contact your distributor or manufacturer to repair this issue.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/serialconfig/uRelayPageModel.cpp" line="362"/>
        <source>Serial number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/serialconfig/uRelayPageModel.cpp" line="363"/>
        <source>Firmware version</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TSaveChanges</name>
    <message>
        <location filename="../src/serialconfig/uSaveChanges.cpp" line="284"/>
        <source>Device address is required!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TSensorConnection</name>
    <message>
        <location filename="../src/shell/uConnection.cpp" line="56"/>
        <source>Unexpected sensor read/write failure occured!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/shell/uConnection.cpp" line="57"/>
        <source>Sensor connection failed!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/shell/uConnection.cpp" line="58"/>
        <source>Selected port is already opened by another application!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/shell/uConnection.cpp" line="61"/>
        <source>Firmware version on the connecting device is not supported by this program version.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/shell/uConnection.cpp" line="63"/>
        <source>Connecting device is not supported by this program version.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/shell/uConnection.cpp" line="66"/>
        <source>Interface for connected sensor %1 is different from selected!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/shell/uConnection.cpp" line="67"/>
        <location filename="../src/shell/uConnection.cpp" line="72"/>
        <source> Select correct communication interface and try to connect again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/shell/uConnection.cpp" line="71"/>
        <source>Connected sensor was changed!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/shell/uConnection.cpp" line="76"/>
        <source>USB device was disconnected!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/shell/uConnection.cpp" line="77"/>
        <source> Sensor will be disconnected! Press &apos;Connect&apos; button to connect again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/shell/uConnection.cpp" line="80"/>
        <source>Sensor is write-protected! Please close jumper!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/shell/uConnection.cpp" line="84"/>
        <source>Selected protocol for this device is not supported by this program version.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/shell/uConnection.cpp" line="86"/>
        <source>Protocol can be also changed by using a device keyboard. Please see user&apos;s manual.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/shell/uConnection.cpp" line="146"/>
        <source>Sensor connecting in progress</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/shell/uConnection.cpp" line="146"/>
        <source>, please wait...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/shell/uConnection.cpp" line="291"/>
        <source>ModBus is disabled! Some setup functions will not be available!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/shell/uConnectionEthernet.cpp" line="181"/>
        <source>Password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/shell/uConnectionEthernet.cpp" line="181"/>
        <source>Administrator password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/shell/uConnectionEthernet.cpp" line="184"/>
        <source>Invalid password! Setup functions will not be available!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TSensorWriter</name>
    <message>
        <location filename="../src/serialconfig/uWriteSettings.cpp" line="137"/>
        <source>It is needed to restart the sensor to apply this change! Please disconnect power supply and then connect it again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/serialconfig/uWriteSettings.cpp" line="140"/>
        <source>New settings were successfully written into your sensor.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/serialconfig/uWriteSettings.cpp" line="317"/>
        <source>Slave address can be changed during 10 second from device switch-on only!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/serialconfig/uWriteSettings.cpp" line="319"/>
        <source>Disconnect the power supply, connect it again and then press &apos;Retry&apos; button.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/serialconfig/uWriteSettings.cpp" line="117"/>
        <source>The address was not changed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/serialconfig/uWriteSettings.cpp" line="31"/>
        <source>Data writing in progress</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/serialconfig/uWriteSettings.cpp" line="31"/>
        <source>, please wait...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/serialconfig/uWriteSettings.cpp" line="120"/>
        <source>The protocol was not changed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/serialconfig/uWriteSettings.cpp" line="158"/>
        <location filename="../src/serialconfig/uWriteSettings.cpp" line="242"/>
        <source>Protocol</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/serialconfig/uWriteSettings.cpp" line="168"/>
        <location filename="../src/serialconfig/uWriteSettings.cpp" line="176"/>
        <location filename="../src/serialconfig/uWriteSettings.cpp" line="257"/>
        <source>Address</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/serialconfig/uWriteSettings.cpp" line="166"/>
        <location filename="../src/serialconfig/uWriteSettings.cpp" line="253"/>
        <source>Baud rate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/serialconfig/uWriteSettings.cpp" line="402"/>
        <source>IP address collision detected!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/serialconfig/uWriteSettings.cpp" line="341"/>
        <location filename="../src/serialconfig/uWriteSettings.cpp" line="444"/>
        <source>The settings were written into the sensor only in part! Please save them once more.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TXPortUpgrade</name>
    <message>
        <location filename="../src/ethernet/uXPortUpgrade.cpp" line="50"/>
        <source>The firmware file doesn&apos;t exist!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernet/uXPortUpgrade.cpp" line="51"/>
        <source>The web page file doesn&apos;t exist!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernet/uXPortUpgrade.cpp" line="52"/>
        <source>Can&apos;t read a password from the firmware file!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernet/uXPortUpgrade.cpp" line="53"/>
        <source>Can&apos;t read a version from the firmware file!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernet/uXPortUpgrade.cpp" line="54"/>
        <source>An error occured while reading from a device!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernet/uXPortUpgrade.cpp" line="55"/>
        <source>Unknown connected device type!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernet/uXPortUpgrade.cpp" line="57"/>
        <source>The firmware file is not destined for the connected device!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernet/uXPortUpgrade.cpp" line="58"/>
        <source>Upgrading to a lower version is not supported!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernet/uXPortUpgrade.cpp" line="59"/>
        <source>Upgrading to this version is not supported!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernet/uXPortUpgrade.cpp" line="60"/>
        <source>Sending of the web page file failed!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernet/uXPortUpgrade.cpp" line="61"/>
        <source>Sending of the firmware file failed!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernet/uXPortUpgrade.cpp" line="62"/>
        <source>An error occured while writing to a device!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernet/uXPortUpgrade.cpp" line="88"/>
        <source>An unknown error occured during the update action!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernet/uXPortUpgrade.cpp" line="91"/>
        <source>The update action was successful.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernet/uXPortUpgrade.cpp" line="147"/>
        <source>invalid format of IP address</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernet/uXPortUpgrade.cpp" line="154"/>
        <source>invalid number of a destination web</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernet/uXPortUpgrade.cpp" line="218"/>
        <location filename="../src/ethernet/uXPortUpgrade.cpp" line="272"/>
        <source>the firmware file &apos;%1&apos; doesn&apos;t exist</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernet/uXPortUpgrade.cpp" line="220"/>
        <source>the web page file &apos;%1&apos; doesn&apos;t exist</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernet/uXPortUpgrade.cpp" line="226"/>
        <location filename="../src/ethernet/uXPortUpgrade.cpp" line="275"/>
        <source>can&apos;t read a password from the firmware file &apos;%1&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernet/uXPortUpgrade.cpp" line="231"/>
        <source>can&apos;t read a version from the firmware file &apos;%1&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernet/uXPortUpgrade.cpp" line="245"/>
        <source>an error occured while reading from a device</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernet/uXPortUpgrade.cpp" line="255"/>
        <source>unknown device type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernet/uXPortUpgrade.cpp" line="261"/>
        <source>the firmware file is not destined for this device</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernet/uXPortUpgrade.cpp" line="263"/>
        <source>upgrading to a lower version is not supported</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernet/uXPortUpgrade.cpp" line="265"/>
        <source>upgrading to this version is not supported</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernet/uXPortUpgrade.cpp" line="298"/>
        <source>sending of the web page file &apos;%1&apos; failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernet/uXPortUpgrade.cpp" line="299"/>
        <source>sending of the firmware file &apos;%1&apos; failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernet/uXPortUpgrade.cpp" line="337"/>
        <source>an error occured while writing to a device</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TfBusScan</name>
    <message>
        <location filename="../src/shell/uBusScanDlg.ui" line="5"/>
        <location filename="../src/shell/uBusScanDlg.cpp" line="52"/>
        <source>Scan Bus</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/shell/uBusScanDlg.ui" line="9"/>
        <source>Look for</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/shell/uBusScanDlg.ui" line="11"/>
        <source>Protocol:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/shell/uBusScanDlg.ui" line="12"/>
        <source>The protocols the sensors are asked in.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/shell/uBusScanDlg.ui" line="13"/>
        <source>Baud rate:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/shell/uBusScanDlg.ui" line="14"/>
        <source>All: every rate from 1200 bit/s up.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/shell/uBusScanDlg.ui" line="15"/>
        <source>Addresses:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/shell/uBusScanDlg.ui" line="16"/>
        <source>Each protocol keeps to its own addresses within the range (Modbus 1-247, ADAM 0-255, Arion 1-63); Poseidon letters are all tried.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/shell/uBusScanDlg.ui" line="17"/>
        <source>to</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/shell/uBusScanDlg.ui" line="22"/>
        <location filename="../src/shell/uBusScanDlg.cpp" line="138"/>
        <source>Start</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/shell/uBusScanDlg.ui" line="30"/>
        <source>Type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/shell/uBusScanDlg.ui" line="31"/>
        <source>Serial number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/shell/uBusScanDlg.ui" line="32"/>
        <source>Firmware</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/shell/uBusScanDlg.ui" line="33"/>
        <source>Protocol</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/shell/uBusScanDlg.ui" line="34"/>
        <source>Baud rate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/shell/uBusScanDlg.ui" line="35"/>
        <source>Address</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/shell/uBusScanDlg.ui" line="36"/>
        <source>Note</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/shell/uBusScanDlg.ui" line="40"/>
        <source>Use</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/shell/uBusScanDlg.ui" line="40"/>
        <source>Puts the chosen sensor&apos;s baud rate and address into the communication settings.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/shell/uBusScanDlg.ui" line="41"/>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/shell/uBusScanDlg.cpp" line="29"/>
        <location filename="../src/shell/uBusScanDlg.cpp" line="32"/>
        <source>All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/shell/uBusScanDlg.cpp" line="112"/>
        <source>No address of the chosen protocols lies in the range!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/shell/uBusScanDlg.cpp" line="118"/>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/shell/uBusScanDlg.cpp" line="122"/>
        <source>Scanning...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/shell/uBusScanDlg.cpp" line="140"/>
        <source>Cancelled. Sensors found: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/shell/uBusScanDlg.cpp" line="141"/>
        <source>Finished. Sensors found: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/shell/uBusScanDlg.cpp" line="162"/>
        <source>(not identified)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TfCO2Calib</name>
    <message>
        <location filename="../src/calibration/uCO2Calib.ui" line="9"/>
        <source>Etalon value:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/calibration/uCO2Calib.ui" line="12"/>
        <source>Current value:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/calibration/uCO2Calib.ui" line="15"/>
        <source>Refresh</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/calibration/uCO2Calib.ui" line="16"/>
        <source>Filter coefficient:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/calibration/uCO2Calib.ui" line="18"/>
        <source>?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/calibration/uCO2Calib.ui" line="24"/>
        <source>Compute and Save Calibration Constants</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/calibration/uCO2Calib.ui" line="25"/>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TfCO2Calib2</name>
    <message>
        <location filename="../src/calibration/uCO2Calib2.cpp" line="61"/>
        <source>The difference between the etalon value and the current value must not be greater than</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/calibration/uCO2Calib2.cpp" line="70"/>
        <source>The filter coefficient can take values from 1 to 20!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TfCO2Calib2Help</name>
    <message>
        <location filename="../src/calibration/uCO2Calib2Help.cpp" line="9"/>
        <source>Filter Coefficient</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/calibration/uCO2Calib2Help.cpp" line="12"/>
        <source>An exponential moving average filter which to a certain degree suppresses the influence of short-term CO2 variations onto the output CO2 data. The filter coefficient is user selectable and affects the response time of the CO2 sensor. A higher filter coefficient leads to smoother output data and to longer response time, see figure:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TfCO2IndPageForm</name>
    <message>
        <location filename="../src/serialconfig/uCO2IndPage.ui" line="6"/>
        <source>Light signals</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/serialconfig/uCO2IndPage.ui" line="6"/>
        <source>Enabled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/serialconfig/uCO2IndPage.ui" line="6"/>
        <source>Yellow LED goes on if value of CO2 concentration is</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/serialconfig/uCO2IndPage.ui" line="6"/>
        <source>equal or greater than </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/serialconfig/uCO2IndPage.ui" line="6"/>
        <source>ppm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/serialconfig/uCO2IndPage.ui" line="6"/>
        <source>Red LED goes on if value of CO2 concentration is</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TfCalibProbeInputOnePoint</name>
    <message>
        <location filename="../src/calibration/uCalibProbeInputOnePoint.ui" line="12"/>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/calibration/uCalibProbeInputOnePoint.ui" line="13"/>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TfCalibProbeInputTwoPoint</name>
    <message>
        <location filename="../src/calibration/uCalibProbeInputTwoPoint.ui" line="13"/>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/calibration/uCalibProbeInputTwoPoint.ui" line="14"/>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TfCalibProbeParams</name>
    <message>
        <location filename="../src/calibration/uCalibProbeParams.ui" line="7"/>
        <source>Calibration enabled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/calibration/uCalibProbeParams.ui" line="8"/>
        <source>One point calibration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/calibration/uCalibProbeParams.ui" line="12"/>
        <location filename="../src/calibration/uCalibProbeParams.ui" line="13"/>
        <source>Standard value:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/calibration/uCalibProbeParams.ui" line="12"/>
        <source>Lower calibration point:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/calibration/uCalibProbeParams.ui" line="12"/>
        <location filename="../src/calibration/uCalibProbeParams.ui" line="13"/>
        <location filename="../src/calibration/uCalibProbeParams.ui" line="17"/>
        <source>Sample</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/calibration/uCalibProbeParams.ui" line="13"/>
        <source>Higher calibration point:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/calibration/uCalibProbeParams.ui" line="17"/>
        <source>Value offset:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/calibration/uCalibProbeParams.ui" line="22"/>
        <source>Save Calibration Parameters</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TfCalibProbes</name>
    <message>
        <location filename="../src/calibration/uCalibProbes.ui" line="5"/>
        <source>Calibration of the probes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/calibration/uCalibProbes.ui" line="8"/>
        <source>Select the probe to be calibrated:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/calibration/uCalibProbes.ui" line="10"/>
        <source>Reload Probes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/calibration/uCalibProbes.ui" line="19"/>
        <source>ROM code</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/calibration/uCalibProbes.ui" line="20"/>
        <source>Sensor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/calibration/uCalibProbes.ui" line="21"/>
        <source>Serial number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/calibration/uCalibProbes.ui" line="24"/>
        <source>Temperature calibration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/calibration/uCalibProbes.ui" line="25"/>
        <source>Humidity calibration</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TfComSet</name>
    <message>
        <location filename="../src/shell/uTComSet.ui" line="6"/>
        <source>Communication Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/shell/uTComSet.ui" line="23"/>
        <source>Communication interface</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/shell/uTComSet.ui" line="29"/>
        <source>Service cable KX417</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/shell/uTComSet.ui" line="36"/>
        <source>Serial RS232</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/shell/uTComSet.ui" line="43"/>
        <source>Serial RS485</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/shell/uTComSet.ui" line="50"/>
        <source>Ethernet</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/shell/uTComSet.ui" line="79"/>
        <source>Device settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/shell/uTComSet.ui" line="85"/>
        <source>COM port:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/shell/uTComSet.ui" line="105"/>
        <source>Baudrate:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/shell/uTComSet.ui" line="181"/>
        <location filename="../src/shell/uTComSet.ui" line="215"/>
        <source>Unknown</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/shell/uTComSet.ui" line="189"/>
        <source>Address:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/shell/uTComSet.ui" line="222"/>
        <source>IP address:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/shell/uTComSet.ui" line="239"/>
        <source>Find &amp;Device...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/shell/uTComSet.ui" line="249"/>
        <source>Scan &amp;Bus...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/shell/uTComSet.ui" line="252"/>
        <source>Looks for the sensors on the RS485 line of this port and takes the baud rate and address of the one chosen.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/shell/uTComSet.ui" line="295"/>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/shell/uTComSet.ui" line="305"/>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/shell/uTComSet.cpp" line="23"/>
        <source>No COM ports have been found! You won&apos;t be able to connect any sensors.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/shell/uTComSet.cpp" line="26"/>
        <source>Selected COM port was disconnected! Please select new COM port.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/shell/uTComSet.cpp" line="29"/>
        <source>COM%1 (not present)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/shell/uTComSet.cpp" line="295"/>
        <source>Choose the COM port of the bus first!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TfConfigPage</name>
    <message>
        <location filename="../src/serialconfig/uConfigPage.ui" line="6"/>
        <source>Currently used protocol doesn&apos;t allow to setup all sensor parameters!
Please set ModBus protocol for accessing them!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/serialconfig/uConfigPage.ui" line="7"/>
        <source>color: #b00000; font-weight: bold;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/serialconfig/uConfigPage.ui" line="8"/>
        <source>Communication</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/serialconfig/uConfigPage.ui" line="9"/>
        <source>Protocol:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/serialconfig/uConfigPage.ui" line="12"/>
        <source>Baud rate:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/serialconfig/uConfigPage.ui" line="14"/>
        <location filename="../src/serialconfig/uConfigPage.ui" line="16"/>
        <source>Address:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/serialconfig/uConfigPage.ui" line="17"/>
        <source>A slave address of the sensor. Any letters except &apos;t&apos; and &apos;T&apos; are alowed here.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/serialconfig/uConfigPage.ui" line="19"/>
        <source>Quantities</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/serialconfig/uConfigPage.ui" line="20"/>
        <source>Computed quantity:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/serialconfig/uConfigPage.ui" line="23"/>
        <source>Temperature unit:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/serialconfig/uConfigPage.ui" line="25"/>
        <source>Pressure unit:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/serialconfig/uConfigPage.ui" line="27"/>
        <source>Value of CO2 concentration:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/serialconfig/uConfigPage.ui" line="29"/>
        <source>Pressure value used for computing of computed quantities:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/serialconfig/uConfigPage.ui" line="32"/>
        <location filename="../src/serialconfig/uConfigPage.ui" line="36"/>
        <source>hPa</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/serialconfig/uConfigPage.ui" line="41"/>
        <source>Display</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/serialconfig/uConfigPage.ui" line="42"/>
        <source>Displaying enabled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/serialconfig/uConfigPage.ui" line="44"/>
        <source>Temperature</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/serialconfig/uConfigPage.ui" line="45"/>
        <source>Atmospheric pressure</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/serialconfig/uConfigPage.ui" line="46"/>
        <source>CO2 concentration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/serialconfig/uConfigPage.ui" line="47"/>
        <source>Relative humidity</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/serialconfig/uConfigPage.ui" line="51"/>
        <source>Alarms</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/serialconfig/uConfigPage.ui" line="36"/>
        <source>Pressure compensation for altitude</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/serialconfig/uConfigPage.ui" line="36"/>
        <source>Value as:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/serialconfig/uConfigPage.ui" line="36"/>
        <source>Choice of a way to enter the pressure compensation for altitude.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/serialconfig/uConfigPage.ui" line="36"/>
        <source>Value:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/serialconfig/uConfigPage.ui" line="36"/>
        <source>Pressure compensation for altitude. A range of values is delimited by the selected unit.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/serialconfig/uConfigPage.ui" line="39"/>
        <source>Altitude on the spot of the sensor installation:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/serialconfig/uConfigPage.ui" line="39"/>
        <source>Altitude on the spot of the sensor installation. It can take values from -100 to 3000.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/serialconfig/uConfigPage.ui" line="39"/>
        <source>m</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/serialconfig/uConfigPage.ui" line="39"/>
        <source>Automatically</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/serialconfig/uConfigPage.ui" line="39"/>
        <source>(makes measuring of CO2 concentration more accurate)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/serialconfig/uConfigPage.cpp" line="30"/>
        <source>Upper limit:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/serialconfig/uConfigPage.cpp" line="30"/>
        <source>Lower limit:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/serialconfig/uConfigPage.cpp" line="30"/>
        <source>Hysteresis:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/serialconfig/uConfigPage.cpp" line="30"/>
        <source>Time delay [s]:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TfExWrnDlg</name>
    <message>
        <location filename="../src/shell/uExWrnDlg.ui" line="6"/>
        <source>Warning</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/shell/uExWrnDlg.ui" line="35"/>
        <source>A service cable MAY NOT be connected in places with potentially explosive atmospheres.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/shell/uExWrnDlg.ui" line="48"/>
        <source>Do not show this message again</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/shell/uExWrnDlg.ui" line="71"/>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TfHistory</name>
    <message>
        <location filename="../src/shell/uHistoryDlg.ui" line="6"/>
        <source>History</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/shell/uHistoryDlg.ui" line="8"/>
        <source>Writes to the sensor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/shell/uHistoryDlg.cpp" line="14"/>
        <source>Writes to the sensor %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/shell/uHistoryDlg.cpp" line="15"/>
        <source>Time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/shell/uHistoryDlg.cpp" line="15"/>
        <source>Command</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/shell/uHistoryDlg.cpp" line="15"/>
        <source>Changes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/shell/uHistoryDlg.cpp" line="15"/>
        <source>Result</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/shell/uHistoryDlg.cpp" line="16"/>
        <source>User</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/shell/uHistoryDlg.cpp" line="16"/>
        <source>Computer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/shell/uHistoryDlg.cpp" line="16"/>
        <source>Version</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TfInfoPage</name>
    <message>
        <location filename="../src/shell/uInfoPage.ui" line="6"/>
        <source>Device</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/shell/uInfoPage.ui" line="8"/>
        <location filename="../src/shell/uValues.cpp" line="147"/>
        <source>Address:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/shell/uInfoPage.ui" line="11"/>
        <source>Protocol:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/shell/uInfoPage.ui" line="13"/>
        <location filename="../src/shell/uValues.cpp" line="152"/>
        <source>Sensor type:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/shell/uInfoPage.ui" line="15"/>
        <location filename="../src/shell/uValues.cpp" line="153"/>
        <source>Serial number:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/shell/uInfoPage.ui" line="17"/>
        <location filename="../src/shell/uValues.cpp" line="154"/>
        <source>Firmware version:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/shell/uInfoPage.ui" line="20"/>
        <source>Quantities</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/shell/uInfoPage.ui" line="22"/>
        <source>Quantity 1:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/shell/uInfoPage.ui" line="25"/>
        <source>Quantity 2:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/shell/uInfoPage.ui" line="27"/>
        <source>Quantity 3:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/shell/uInfoPage.ui" line="29"/>
        <source>Quantity 4:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/shell/uInfoPage.ui" line="31"/>
        <source>Quantity 5:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/shell/uInfoPage.ui" line="34"/>
        <source>Relays</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/shell/uInfoPage.ui" line="37"/>
        <source>Relay 1:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/shell/uInfoPage.ui" line="39"/>
        <location filename="../src/shell/uInfoPage.ui" line="45"/>
        <source>Activate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/shell/uInfoPage.ui" line="39"/>
        <source>Change far condition status for the relay 1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/shell/uInfoPage.ui" line="43"/>
        <source>Relay 2:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/shell/uInfoPage.ui" line="45"/>
        <source>Change far condition status for the relay 2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/shell/uInfoPage.ui" line="49"/>
        <location filename="../src/shell/uValues.cpp" line="151"/>
        <source>Protocol</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/shell/uInfoPage.ui" line="51"/>
        <source>ModBus</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/shell/uInfoPage.ui" line="51"/>
        <source>If this radio button is selected, Modbus protocol will be used for reading quantity values on this page.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/shell/uInfoPage.ui" line="52"/>
        <source>SNMP</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/shell/uInfoPage.ui" line="52"/>
        <source>If this radio button is selected, SNMP protocol will be used for reading quantity values on this page.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/shell/uInfoPage.ui" line="59"/>
        <source>Trend</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/shell/uInfoPage.ui" line="62"/>
        <source>Show the last:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/shell/uInfoPage.ui" line="63"/>
        <source>How many minutes of readings the chart shows.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/shell/uInfoPage.ui" line="64"/>
        <location filename="../src/shell/uInfoPage.cpp" line="100"/>
        <source>Pause</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/shell/uInfoPage.ui" line="64"/>
        <source>Holds the chart still; the readings go on and are shown again when it is resumed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/shell/uInfoPage.cpp" line="45"/>
        <source>%1 min</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/shell/uInfoPage.cpp" line="100"/>
        <source>Resume</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/shell/uInfoPage.cpp" line="169"/>
        <source>Reading error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/shell/uInfoPage.ui" line="54"/>
        <source>Logging</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/shell/uInfoPage.ui" line="56"/>
        <location filename="../src/shell/uInfoPage.cpp" line="109"/>
        <source>Start logging...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/shell/uInfoPage.ui" line="56"/>
        <source>Appends every reading of the values to a CSV file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/shell/uInfoPage.cpp" line="109"/>
        <source>Stop logging</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/shell/uValues.cpp" line="49"/>
        <source>Channel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/shell/uValues.cpp" line="76"/>
        <location filename="../src/shell/uValues.cpp" line="204"/>
        <location filename="../src/shell/uValues.cpp" line="213"/>
        <location filename="../src/shell/uValues.cpp" line="222"/>
        <source>Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/shell/uValues.cpp" line="139"/>
        <source>from</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/shell/uValues.cpp" line="149"/>
        <source>Sensor name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/shell/uValues.cpp" line="384"/>
        <source>Closed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/shell/uValues.cpp" line="384"/>
        <source>Opened</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TfInputPageForm</name>
    <message>
        <location filename="../src/serialconfig/uInputPage.ui" line="6"/>
        <source>Binary input 3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/serialconfig/uInputPage.ui" line="6"/>
        <location filename="../src/serialconfig/uInputPage.ui" line="7"/>
        <location filename="../src/serialconfig/uInputPage.ui" line="8"/>
        <source>Name:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/serialconfig/uInputPage.ui" line="6"/>
        <source>Red LED is lighting while input is </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/serialconfig/uInputPage.ui" line="6"/>
        <location filename="../src/serialconfig/uInputPage.ui" line="7"/>
        <location filename="../src/serialconfig/uInputPage.ui" line="8"/>
        <source>Send warning messages by Ethernet:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/serialconfig/uInputPage.ui" line="6"/>
        <location filename="../src/serialconfig/uInputPage.ui" line="7"/>
        <location filename="../src/serialconfig/uInputPage.ui" line="8"/>
        <source>on input closing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/serialconfig/uInputPage.ui" line="6"/>
        <location filename="../src/serialconfig/uInputPage.ui" line="7"/>
        <location filename="../src/serialconfig/uInputPage.ui" line="8"/>
        <source>on input opening</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/serialconfig/uInputPage.ui" line="6"/>
        <location filename="../src/serialconfig/uInputPage.ui" line="7"/>
        <location filename="../src/serialconfig/uInputPage.ui" line="8"/>
        <source>with delay</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/serialconfig/uInputPage.ui" line="6"/>
        <location filename="../src/serialconfig/uInputPage.ui" line="7"/>
        <location filename="../src/serialconfig/uInputPage.ui" line="8"/>
        <source>s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/serialconfig/uInputPage.ui" line="7"/>
        <source>Binary input 2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/serialconfig/uInputPage.ui" line="7"/>
        <source>Yellow LED is lighting while input is</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/serialconfig/uInputPage.ui" line="8"/>
        <source>Binary input 1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/serialconfig/uInputPage.ui" line="8"/>
        <source>Green LED is lighting while input is</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TfMoveChannel</name>
    <message>
        <location filename="../src/ethernetpages/uMoveChannel.ui" line="39"/>
        <source>Swap this channel with the previous channel.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernetpages/uMoveChannel.ui" line="55"/>
        <source>Swap this channel with any other channel by dragging with the mouse.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernetpages/uMoveChannel.ui" line="83"/>
        <source>Swap this channel with the next channel.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TfNewCalib</name>
    <message>
        <location filename="../src/calibration/uNewCalib.ui" line="10"/>
        <source>Calibration type:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/calibration/uNewCalib.ui" line="11"/>
        <source>Standard calibration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/calibration/uNewCalib.ui" line="11"/>
        <source>One point calibration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/calibration/uNewCalib.ui" line="13"/>
        <source>Lower calibration point:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/calibration/uNewCalib.ui" line="15"/>
        <source>Etalon value:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/calibration/uNewCalib.ui" line="19"/>
        <source>Current value:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/calibration/uNewCalib.ui" line="23"/>
        <source>Refresh</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/calibration/uNewCalib.ui" line="28"/>
        <source>Higher Calibration Point</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/calibration/uNewCalib.ui" line="29"/>
        <source>Compute and Save Calibration Constants</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/calibration/uNewCalib.ui" line="30"/>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TfOnePointCalib</name>
    <message>
        <location filename="../src/calibration/uTOnePointCalib.ui" line="9"/>
        <source>Etalon value:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/calibration/uTOnePointCalib.ui" line="12"/>
        <source>Current value:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/calibration/uTOnePointCalib.ui" line="15"/>
        <source>Refresh</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/calibration/uTOnePointCalib.ui" line="16"/>
        <source>Value offset:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/calibration/uTOnePointCalib.ui" line="24"/>
        <source>Compute and Save Calibration Constants</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/calibration/uTOnePointCalib.ui" line="25"/>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TfOutputPage</name>
    <message>
        <location filename="../src/serialconfig/uOutputPage.ui" line="6"/>
        <source>Beware !  The current loop of Channel 1 acts as a power supply !</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/serialconfig/uOutputPage.ui" line="6"/>
        <source>color: #b00000; font-weight: bold;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/serialconfig/uOutputPage.ui" line="7"/>
        <source>Channel 1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/serialconfig/uOutputPage.ui" line="8"/>
        <location filename="../src/serialconfig/uOutputPage.ui" line="40"/>
        <source>Quantity:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/serialconfig/uOutputPage.ui" line="11"/>
        <location filename="../src/serialconfig/uOutputPage.ui" line="43"/>
        <source>Lower limit:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/serialconfig/uOutputPage.ui" line="20"/>
        <location filename="../src/serialconfig/uOutputPage.ui" line="32"/>
        <location filename="../src/serialconfig/uOutputPage.ui" line="52"/>
        <location filename="../src/serialconfig/uOutputPage.ui" line="64"/>
        <source>corresponds to</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/serialconfig/uOutputPage.ui" line="21"/>
        <location filename="../src/serialconfig/uOutputPage.ui" line="53"/>
        <source>4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/serialconfig/uOutputPage.ui" line="22"/>
        <location filename="../src/serialconfig/uOutputPage.ui" line="37"/>
        <location filename="../src/serialconfig/uOutputPage.ui" line="54"/>
        <location filename="../src/serialconfig/uOutputPage.ui" line="69"/>
        <source>mA</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/serialconfig/uOutputPage.ui" line="23"/>
        <location filename="../src/serialconfig/uOutputPage.ui" line="55"/>
        <source>Upper limit:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/serialconfig/uOutputPage.ui" line="34"/>
        <location filename="../src/serialconfig/uOutputPage.ui" line="66"/>
        <source>20</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/serialconfig/uOutputPage.ui" line="39"/>
        <source>Channel 2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TfProtChg</name>
    <message>
        <location filename="../src/serialconfig/uTProtChg.ui" line="5"/>
        <source>Communication Protocol Change ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/serialconfig/uTProtChg.ui" line="8"/>
        <source>Please follow next instructions:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/serialconfig/uTProtChg.ui" line="9"/>
        <source>Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/serialconfig/uTProtChg.ui" line="10"/>
        <source>color: red;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/serialconfig/uTProtChg.ui" line="10"/>
        <source>Step 1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/serialconfig/uTProtChg.ui" line="11"/>
        <source>The device is powered from the interface directly</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/serialconfig/uTProtChg.ui" line="11"/>
        <source>The device is powered from external power supply</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/serialconfig/uTProtChg.ui" line="11"/>
        <source>Step 2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/serialconfig/uTProtChg.ui" line="12"/>
        <source>Step 3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/serialconfig/uTProtChg.ui" line="13"/>
        <source>Step 4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/serialconfig/uTProtChg.ui" line="14"/>
        <source>Step 5</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/serialconfig/uTProtChg.ui" line="15"/>
        <source>Step 6</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/serialconfig/uTProtChg.ui" line="16"/>
        <source>Confirm &amp;Protocol Change</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/serialconfig/uTProtChg.ui" line="16"/>
        <source>Step 7</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/serialconfig/uTProtChg.ui" line="17"/>
        <location filename="../src/serialconfig/uTProtChg.ui" line="18"/>
        <source>Change &amp;Protocol</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/serialconfig/uTProtChg.ui" line="17"/>
        <source>Step 8</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/serialconfig/uTProtChg.ui" line="18"/>
        <source>Step 9</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/serialconfig/uTProtChg.ui" line="22"/>
        <source>&lt;&lt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/serialconfig/uTProtChg.ui" line="23"/>
        <source>&gt;&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/serialconfig/uTProtChg.ui" line="25"/>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/serialconfig/uProtChgWizard.cpp" line="165"/>
        <source>An error has occured when attempt to change protocol!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/serialconfig/uProtChgWizard.cpp" line="166"/>
        <source>Choose correct alternative:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/serialconfig/uProtChgWizard.cpp" line="167"/>
        <source>Disconnect the device from external power supply.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/serialconfig/uProtChgWizard.cpp" line="169"/>
        <source>Remove the device cover. Close jumper, press button inside of the device and keep it pressed for longer than six seconds. After button press there is dEF message blinking at LCD display. Six seconds later message stays shown and protocol is changed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/serialconfig/uProtChgWizard.cpp" line="174"/>
        <source>Remove the device cover. Close jumper, press button inside of the device and keep it pressed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/serialconfig/uProtChgWizard.cpp" line="176"/>
        <source>Connect power supply and then release button inside of the device.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/serialconfig/uProtChgWizard.cpp" line="178"/>
        <source>Press the button given below.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/serialconfig/uProtChgWizard.cpp" line="180"/>
        <source>Press the button given below and then release button inside of the device.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/serialconfig/uProtChgWizard.cpp" line="181"/>
        <source>Open jumper and close device again with cover.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TfRelayPageForm</name>
    <message>
        <location filename="../src/serialconfig/uRelayPage.ui" line="6"/>
        <source>Relay 1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/serialconfig/uRelayPage.ui" line="6"/>
        <location filename="../src/serialconfig/uRelayPage.ui" line="7"/>
        <source>Assigned quantity:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/serialconfig/uRelayPage.ui" line="6"/>
        <location filename="../src/serialconfig/uRelayPage.ui" line="7"/>
        <source>Close relay if value of assigned quantity is</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/serialconfig/uRelayPage.ui" line="6"/>
        <location filename="../src/serialconfig/uRelayPage.ui" line="7"/>
        <source>than</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/serialconfig/uRelayPage.ui" line="6"/>
        <location filename="../src/serialconfig/uRelayPage.ui" line="7"/>
        <source>with delay</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/serialconfig/uRelayPage.ui" line="6"/>
        <location filename="../src/serialconfig/uRelayPage.ui" line="7"/>
        <source>s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/serialconfig/uRelayPage.ui" line="6"/>
        <location filename="../src/serialconfig/uRelayPage.ui" line="7"/>
        <source>Open relay with hysteresis:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/serialconfig/uRelayPage.ui" line="6"/>
        <location filename="../src/serialconfig/uRelayPage.ui" line="7"/>
        <source>Close relay if assigned binary input is</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/serialconfig/uRelayPage.ui" line="6"/>
        <location filename="../src/serialconfig/uRelayPage.ui" line="7"/>
        <source>for a longer time than</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/serialconfig/uRelayPage.ui" line="6"/>
        <location filename="../src/serialconfig/uRelayPage.ui" line="7"/>
        <source>On error of assigned quantity:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/serialconfig/uRelayPage.ui" line="6"/>
        <location filename="../src/serialconfig/uRelayPage.ui" line="7"/>
        <source>start internal acoustic indication</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/serialconfig/uRelayPage.ui" line="6"/>
        <location filename="../src/serialconfig/uRelayPage.ui" line="7"/>
        <source>On relay closing:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/serialconfig/uRelayPage.ui" line="6"/>
        <location filename="../src/serialconfig/uRelayPage.ui" line="7"/>
        <source>send warning messages by Ethernet</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/serialconfig/uRelayPage.ui" line="6"/>
        <location filename="../src/serialconfig/uRelayPage.ui" line="7"/>
        <source>On relay opening:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/serialconfig/uRelayPage.ui" line="7"/>
        <source>Relay 2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/serialconfig/uRelayPage.ui" line="8"/>
        <source>Internal acoustic indication</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/serialconfig/uRelayPage.ui" line="8"/>
        <source>Allow to deactivate by using ESC button</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TfSetAlarm</name>
    <message>
        <location filename="../src/ethernetpages/uSetAlarm.ui" line="36"/>
        <source>Channel 0</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernetpages/uSetAlarm.ui" line="55"/>
        <source>The upper limit for alarms generating on this channel. It can take values from -60 to 125.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernetpages/uSetAlarm.ui" line="77"/>
        <location filename="../src/ethernetpages/uSetAlarm.ui" line="118"/>
        <location filename="../src/ethernetpages/uSetAlarm.ui" line="159"/>
        <source>°C</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernetpages/uSetAlarm.ui" line="96"/>
        <source>The lower limit for alarms generating on this channel. It can take values from -60 to 125.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernetpages/uSetAlarm.ui" line="137"/>
        <source>The hysteresis for alarms generating when value limits for this channel are exceeded. It can take values from 0 to 100.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernetpages/uSetAlarm.ui" line="178"/>
        <source>The time delay for alarms generating when value limits for this channel are exceeded. It can take values from 0 to 4500.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernetpages/uSetAlarm.ui" line="200"/>
        <source>s</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TfSetAlarms</name>
    <message>
        <location filename="../src/ethernetpages/uSetAlarms.ui" line="21"/>
        <source>Alarm settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernetpages/uSetAlarms.ui" line="58"/>
        <location filename="../src/ethernetpages/uSetAlarms.cpp" line="101"/>
        <source>High limit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernetpages/uSetAlarms.ui" line="77"/>
        <location filename="../src/ethernetpages/uSetAlarms.cpp" line="101"/>
        <source>Low limit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernetpages/uSetAlarms.ui" line="96"/>
        <location filename="../src/ethernetpages/uSetAlarms.cpp" line="102"/>
        <source>Hysteresis</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernetpages/uSetAlarms.ui" line="115"/>
        <location filename="../src/ethernetpages/uSetAlarms.cpp" line="102"/>
        <source>Time delay</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernetpages/uSetAlarms.cpp" line="48"/>
        <source>Channel %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TfSetBinaryInput</name>
    <message>
        <location filename="../src/ethernetpages/uSetBinaryInput.ui" line="21"/>
        <source>Binary input 0</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernetpages/uSetBinaryInput.ui" line="27"/>
        <location filename="../src/ethernetpages/uSetBinaryInputs.cpp" line="31"/>
        <source>Enabled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernetpages/uSetBinaryInput.ui" line="30"/>
        <source>If this box is checked, this binary input will be enabled.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernetpages/uSetBinaryInput.ui" line="37"/>
        <source>Type:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernetpages/uSetBinaryInput.ui" line="47"/>
        <source>Choice of this binary input type.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernetpages/uSetBinaryInput.ui" line="57"/>
        <source>Alarm on:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernetpages/uSetBinaryInput.ui" line="67"/>
        <source>Choice of the condition when alarms are generating for this binary input.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernetpages/uSetBinaryInput.ui" line="77"/>
        <source>Time delay for alarm:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernetpages/uSetBinaryInput.ui" line="87"/>
        <source>The time delay for alarms generating when the condition comes true for this binary input. It can take values from 0 to 4500.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernetpages/uSetBinaryInput.ui" line="94"/>
        <source>s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernetpages/uSetBinaryInput.ui" line="104"/>
        <source>Name:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernetpages/uSetBinaryInput.ui" line="114"/>
        <source>A title for this binary input.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernetpages/uSetBinaryInput.ui" line="121"/>
        <location filename="../src/ethernetpages/uSetBinaryInputs.cpp" line="79"/>
        <source>Closed state description:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernetpages/uSetBinaryInput.ui" line="128"/>
        <source>A high level description for this binary input.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernetpages/uSetBinaryInput.ui" line="135"/>
        <location filename="../src/ethernetpages/uSetBinaryInputs.cpp" line="80"/>
        <source>Open state description:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernetpages/uSetBinaryInput.ui" line="142"/>
        <source>A low level description for this binary input.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernetpages/uSetBinaryInputs.cpp" line="64"/>
        <source>Flood detector FW-26</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernetpages/uSetBinaryInputs.cpp" line="65"/>
        <source>Dry contact</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernetpages/uSetBinaryInputs.cpp" line="65"/>
        <source>Voltage contact</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernetpages/uSetBinaryInputs.cpp" line="68"/>
        <source>Disabled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernetpages/uSetBinaryInputs.cpp" line="70"/>
        <source>Dry state</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernetpages/uSetBinaryInputs.cpp" line="70"/>
        <source>Flood state</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernetpages/uSetBinaryInputs.cpp" line="71"/>
        <source>Flood state description:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernetpages/uSetBinaryInputs.cpp" line="72"/>
        <source>Dry state description:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernetpages/uSetBinaryInputs.cpp" line="74"/>
        <source>Low voltage</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernetpages/uSetBinaryInputs.cpp" line="74"/>
        <source>High voltage</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernetpages/uSetBinaryInputs.cpp" line="75"/>
        <source>High voltage description:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernetpages/uSetBinaryInputs.cpp" line="76"/>
        <source>Low voltage description:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernetpages/uSetBinaryInputs.cpp" line="78"/>
        <source>Open state</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernetpages/uSetBinaryInputs.cpp" line="78"/>
        <source>Closed state</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TfSetChannel</name>
    <message>
        <location filename="../src/ethernetpages/uSetChannel.ui" line="21"/>
        <source>Channel 0</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernetpages/uSetChannel.ui" line="27"/>
        <source>can be cloned</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernetpages/uSetChannel.ui" line="30"/>
        <source>color: white; background-color: dimgray; padding: 1px 4px;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernetpages/uSetChannel.ui" line="37"/>
        <location filename="../src/ethernetpages/uSetChannels.cpp" line="68"/>
        <source>ROM code:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernetpages/uSetChannel.ui" line="44"/>
        <source>00 00 00 00 00 00 00 00</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernetpages/uSetChannel.ui" line="51"/>
        <location filename="../src/ethernetpages/uSetChannels.cpp" line="69"/>
        <source>Sensor:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernetpages/uSetChannel.ui" line="58"/>
        <location filename="../src/ethernetpages/uSetChannels.cpp" line="34"/>
        <source>none</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernetpages/uSetChannel.ui" line="65"/>
        <location filename="../src/ethernetpages/uSetChannels.cpp" line="63"/>
        <source>Channel enabled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernetpages/uSetChannel.ui" line="68"/>
        <source>If this box is checked, a quantity measurement will be enabled on this channel.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernetpages/uSetChannel.ui" line="75"/>
        <source>Name:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernetpages/uSetChannel.ui" line="85"/>
        <source>A title for this channel.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernetpages/uSetChannel.ui" line="92"/>
        <location filename="../src/ethernetpages/uSetChannels.cpp" line="70"/>
        <source>Quantity:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernetpages/uSetChannel.ui" line="99"/>
        <source>Choice of a quantity and an unit for this channel.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernetpages/uSetChannel.ui" line="109"/>
        <source>Clone channel:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernetpages/uSetChannel.ui" line="119"/>
        <source>Choice of a foreign channel number for cloning.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernetpages/uSetChannels.cpp" line="35"/>
        <source>temperature</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernetpages/uSetChannels.cpp" line="36"/>
        <source>humidity+temperature</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernetpages/uSetChannels.cpp" line="37"/>
        <source>unknown</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernetpages/uSetChannels.cpp" line="43"/>
        <source>Temperature</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernetpages/uSetChannels.cpp" line="50"/>
        <source>Relative humidity</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TfSetChannels</name>
    <message>
        <location filename="../src/ethernetpages/uSetChannels.ui" line="51"/>
        <source>Find Probes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernetpages/uSetChannels.ui" line="54"/>
        <source>Scan and update informations for all connected probes.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernetpages/uSetChannels.ui" line="61"/>
        <source>Clear Channels</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernetpages/uSetChannels.ui" line="64"/>
        <source>Clear probes for all channels.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TfSetFrames</name>
    <message>
        <location filename="../src/ethernetpages/uSetFrames.cpp" line="22"/>
        <source>Off</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernetpages/uSetFrames.cpp" line="22"/>
        <source>Dot CSV file(s)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernetpages/uSetFrames.cpp" line="22"/>
        <source>Comma CSV file(s)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernetpages/uSetFrames.cpp" line="47"/>
        <source>Information console enabled:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernetpages/uSetFrames.cpp" line="56"/>
        <source>Web server enabled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernetpages/uSetFrames.cpp" line="57"/>
        <source>Web graphics enabled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernetpages/uSetFrames.cpp" line="70"/>
        <source>Trap enabled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernetpages/uSetFrames.cpp" line="83"/>
        <source>Time synchronization enabled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernetpages/uSetFrames.cpp" line="84"/>
        <source>Time synchronization every hour</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernetpages/uSetFrames.cpp" line="94"/>
        <source>Syslog enabled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernetpages/uSetFrames.cpp" line="103"/>
        <source>Demonstration mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernetpages/uSetFrames.cpp" line="104"/>
        <source>Security enabled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernetpages/uSetFrames.cpp" line="106"/>
        <source>User account (displaying only) enabled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernetpages/uSetFrames.cpp" line="141"/>
        <source>E-mail sending enabled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernetpages/uSetFrames.cpp" line="145"/>
        <source>SMTP authentication</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernetpages/uSetFrames.cpp" line="148"/>
        <source>Short e-mails enabled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernetpages/uSetFrames.cpp" line="149"/>
        <source>Default e-mail sender enabled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernetpages/uSetFrames.cpp" line="204"/>
        <source>SOAP protocol enabled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernetpages/uSetFrames.cpp" line="211"/>
        <source>Send SOAP message when alarm occurs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernetpages/uSetFrames.cpp" line="215"/>
        <source>Server address:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernetpages/uSetFrames.cpp" line="216"/>
        <source>Target web page:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TfSetGeneral</name>
    <message>
        <location filename="../src/ethernetpages/uSetGeneral.ui" line="21"/>
        <source>General settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernetpages/uSetGeneral.ui" line="27"/>
        <source>Device name:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernetpages/uSetGeneral.ui" line="37"/>
        <source>A title for your sensor.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernetpages/uSetGeneral.ui" line="44"/>
        <source>History storage interval:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernetpages/uSetGeneral.ui" line="54"/>
        <source>Choice of a time interval for saving the values to a history table.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernetpages/uSetGeneral.ui" line="64"/>
        <source>Information console enabled:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernetpages/uSetGeneral.ui" line="67"/>
        <source>If this box is checked, an information console will be enabled.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernetpages/uSetGeneral.ui" line="74"/>
        <source>Information console port:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernetpages/uSetGeneral.ui" line="84"/>
        <source>The port number for the information console. It can take values from 10 to 65535.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TfSetModbus</name>
    <message>
        <location filename="../src/ethernetpages/uSetModbus.ui" line="21"/>
        <source>Modbus settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernetpages/uSetModbus.ui" line="27"/>
        <source>Modbus channel number:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernetpages/uSetModbus.ui" line="37"/>
        <source>Choice of a Modbus channel number.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernetpages/uSetModbus.ui" line="47"/>
        <location filename="../src/ethernetpages/uSetModbus.cpp" line="24"/>
        <source>Modbus server enabled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernetpages/uSetModbus.ui" line="50"/>
        <source>If this box is checked, the port for the Modbus channel will be enabled.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernetpages/uSetModbus.ui" line="57"/>
        <source>Modbus server port:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernetpages/uSetModbus.ui" line="67"/>
        <source>The port number for the Modbus channel. It can take values from 1 to 65535.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TfSetNetwork</name>
    <message>
        <location filename="../src/ethernetpages/uSetNetwork.ui" line="21"/>
        <source>Network settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernetpages/uSetNetwork.ui" line="27"/>
        <location filename="../src/ethernetpages/uSetNetwork.cpp" line="37"/>
        <source>Obtain an IP address automatically</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernetpages/uSetNetwork.ui" line="30"/>
        <source>If this box is checked, IP address for your sensor will be assigned automatically.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernetpages/uSetNetwork.ui" line="37"/>
        <source>IP address:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernetpages/uSetNetwork.ui" line="47"/>
        <source>IP address for your sensor.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernetpages/uSetNetwork.ui" line="57"/>
        <source>Default gateway:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernetpages/uSetNetwork.ui" line="67"/>
        <source>IP address for a default gateway.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernetpages/uSetNetwork.ui" line="77"/>
        <location filename="../src/ethernetpages/uSetNetwork.cpp" line="39"/>
        <source>Standard subnet mask</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernetpages/uSetNetwork.ui" line="80"/>
        <source>If this box is checked, IP address for a subnet mask will be assigned automatically according to the net class (A, B, or C).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernetpages/uSetNetwork.ui" line="87"/>
        <source>Subnet mask:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernetpages/uSetNetwork.ui" line="97"/>
        <source>IP address for a subnet mask.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernetpages/uSetNetwork.ui" line="107"/>
        <source>RSS feed IP address:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernetpages/uSetNetwork.ui" line="117"/>
        <source>IP address for a RSS feed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernetpages/uSetNetwork.ui" line="127"/>
        <source>DNS server IP address:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernetpages/uSetNetwork.ui" line="137"/>
        <source>IP address for DNS server.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernetpages/uSetNetwork.ui" line="147"/>
        <source>MTU size:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernetpages/uSetNetwork.ui" line="157"/>
        <source>A TCP packet size in bytes. It can take values from 512 to 1400.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernetpages/uSetNetwork.ui" line="164"/>
        <source>Password:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernetpages/uSetNetwork.ui" line="174"/>
        <source>The password for setting up your sensor.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernetpages/uSetNetwork.ui" line="181"/>
        <source>Periodic restart interval:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernetpages/uSetNetwork.ui" line="191"/>
        <source>Choice of a time interval for periodical restarting of your sensor.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TfSetSMTP</name>
    <message>
        <location filename="../src/ethernetpages/uSetSMTP.ui" line="21"/>
        <source>SMTP settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernetpages/uSetSMTP.ui" line="27"/>
        <source>E-mail sending enabled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernetpages/uSetSMTP.ui" line="30"/>
        <source>If this box is checked, sending of e-mails will be enabled.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernetpages/uSetSMTP.ui" line="37"/>
        <source>SMTP server IP address:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernetpages/uSetSMTP.ui" line="47"/>
        <source>IP address for SMTP server.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernetpages/uSetSMTP.ui" line="57"/>
        <source>SMTP server:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernetpages/uSetSMTP.ui" line="67"/>
        <source>An address or IP address for SMTP server.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernetpages/uSetSMTP.ui" line="74"/>
        <source>SMTP server port:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernetpages/uSetSMTP.ui" line="84"/>
        <source>The port number for SMTP server. It can take values from 1 to 65535.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernetpages/uSetSMTP.ui" line="91"/>
        <source>SMTP authentication</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernetpages/uSetSMTP.ui" line="94"/>
        <source>If this box is checked, SMTP authentication will be enabled.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernetpages/uSetSMTP.ui" line="101"/>
        <source>User&apos;s name:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernetpages/uSetSMTP.ui" line="111"/>
        <source>The user&apos;s name for SMTP authentication.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernetpages/uSetSMTP.ui" line="118"/>
        <source>Password:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernetpages/uSetSMTP.ui" line="128"/>
        <source>The password for SMTP authentication.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernetpages/uSetSMTP.ui" line="135"/>
        <source>Short e-mails enabled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernetpages/uSetSMTP.ui" line="138"/>
        <source>If this box is checked, short e-mails will be sent.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernetpages/uSetSMTP.ui" line="145"/>
        <source>Default e-mail sender enabled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernetpages/uSetSMTP.ui" line="148"/>
        <source>If this box is checked, e-mails from the default sender will be sent.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernetpages/uSetSMTP.ui" line="155"/>
        <source>Recipient 1:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernetpages/uSetSMTP.ui" line="165"/>
        <source>An address of an e-mail recipient no. 1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernetpages/uSetSMTP.ui" line="172"/>
        <source>Recipient 2:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernetpages/uSetSMTP.ui" line="182"/>
        <source>An address of an e-mail recipient no. 2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernetpages/uSetSMTP.ui" line="189"/>
        <source>Recipient 3:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernetpages/uSetSMTP.ui" line="199"/>
        <source>An address of an e-mail recipient no. 3.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernetpages/uSetSMTP.ui" line="206"/>
        <source>Recipient 4:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernetpages/uSetSMTP.ui" line="216"/>
        <source>An address of an e-mail recipient no. 4.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernetpages/uSetSMTP.ui" line="223"/>
        <source>Sender:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernetpages/uSetSMTP.ui" line="233"/>
        <source>An address of an e-mail sender.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernetpages/uSetSMTP.ui" line="240"/>
        <source>Alarm repeat sending interval:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernetpages/uSetSMTP.ui" line="250"/>
        <source>Choice of a time interval for repeated sending of warning e-mails.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernetpages/uSetSMTP.ui" line="260"/>
        <source>Info email repeat sending interval:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernetpages/uSetSMTP.ui" line="270"/>
        <source>Choice of a time interval for repeated sending of information e-mails.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernetpages/uSetSMTP.ui" line="280"/>
        <source>Repeat email attachment:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernetpages/uSetSMTP.ui" line="290"/>
        <source>Choice of a attachment type for repeated sending e-mails.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernetpages/uSetSMTP.ui" line="300"/>
        <source>Send Test E-mail</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernetpages/uSetSMTP.ui" line="303"/>
        <source>Send testing e-mails according to entered parameters.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TfSetSNMP</name>
    <message>
        <location filename="../src/ethernetpages/uSetSNMP.ui" line="21"/>
        <source>SNMP settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernetpages/uSetSNMP.ui" line="27"/>
        <source>SNMP read community:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernetpages/uSetSNMP.ui" line="37"/>
        <source>SNMP community for read: setting of the password for access to SNMP MIB tables.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernetpages/uSetSNMP.ui" line="44"/>
        <source>SNMP write community:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernetpages/uSetSNMP.ui" line="54"/>
        <source>SNMP community for write: setting of the password for access to SNMP MIB tables.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernetpages/uSetSNMP.ui" line="61"/>
        <source>System location:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernetpages/uSetSNMP.ui" line="71"/>
        <source>System location under the SNMP server.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernetpages/uSetSNMP.ui" line="78"/>
        <source>Trap enabled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernetpages/uSetSNMP.ui" line="81"/>
        <source>If this box is checked, sending traps will be enabled.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernetpages/uSetSNMP.ui" line="88"/>
        <source>IP address of the Trap recipient 1:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernetpages/uSetSNMP.ui" line="98"/>
        <source>IP address of an trap receiver no. 1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernetpages/uSetSNMP.ui" line="108"/>
        <source>IP address of the Trap recipient 2:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernetpages/uSetSNMP.ui" line="118"/>
        <source>IP address of an trap receiver no. 2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernetpages/uSetSNMP.ui" line="128"/>
        <source>IP address of the Trap recipient 3:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernetpages/uSetSNMP.ui" line="138"/>
        <source>IP address of an trap receiver no. 3.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernetpages/uSetSNMP.ui" line="148"/>
        <source>Send Test Trap</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernetpages/uSetSNMP.ui" line="151"/>
        <source>Send testing traps according to entered parameters.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TfSetSNTP</name>
    <message>
        <location filename="../src/ethernetpages/uSetSNTP.ui" line="21"/>
        <source>SNTP settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernetpages/uSetSNTP.ui" line="27"/>
        <source>Time synchronization enabled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernetpages/uSetSNTP.ui" line="30"/>
        <source>If this box is checked, time synchronization with SNTP server will be enabled.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernetpages/uSetSNTP.ui" line="37"/>
        <source>Time synchronization every hour</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernetpages/uSetSNTP.ui" line="40"/>
        <source>If this box is checked, time will be synchronized every hour.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernetpages/uSetSNTP.ui" line="47"/>
        <source>SNTP server IP address:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernetpages/uSetSNTP.ui" line="57"/>
        <source>IP address for SNTP server.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernetpages/uSetSNTP.ui" line="67"/>
        <source>GMT offset:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernetpages/uSetSNTP.ui" line="77"/>
        <source>GMT offset in minutes. It can take values from -1499 to 1499.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernetpages/uSetSNTP.ui" line="84"/>
        <source>min</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TfSetSOAP</name>
    <message>
        <location filename="../src/ethernetpages/uSetSOAP.ui" line="21"/>
        <source>SOAP settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernetpages/uSetSOAP.ui" line="27"/>
        <source>SOAP protocol enabled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernetpages/uSetSOAP.ui" line="30"/>
        <source>If this box is checked, sending of XML messages will be enabled.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernetpages/uSetSOAP.ui" line="37"/>
        <source>SOAP server IP address:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernetpages/uSetSOAP.ui" line="47"/>
        <source>IP address for SOAP server.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernetpages/uSetSOAP.ui" line="57"/>
        <source>Source port:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernetpages/uSetSOAP.ui" line="67"/>
        <source>The source port number for SOAP server. It can take values from 0 to 65535.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernetpages/uSetSOAP.ui" line="74"/>
        <source>Destination port:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernetpages/uSetSOAP.ui" line="84"/>
        <source>The destination port number for SOAP server. It can take values from 1 to 65535.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernetpages/uSetSOAP.ui" line="91"/>
        <source>Server address:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernetpages/uSetSOAP.ui" line="98"/>
        <source>Target web page:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernetpages/uSetSOAP.ui" line="105"/>
        <source>http://</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernetpages/uSetSOAP.ui" line="115"/>
        <source>An address of the target web page including the host name.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernetpages/uSetSOAP.ui" line="122"/>
        <source>An address of the target web page.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernetpages/uSetSOAP.ui" line="129"/>
        <source>Sending interval:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernetpages/uSetSOAP.ui" line="139"/>
        <source>Choice of a time interval for sending of XML messages.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernetpages/uSetSOAP.ui" line="149"/>
        <source>Send SOAP message when alarm occurs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernetpages/uSetSOAP.ui" line="152"/>
        <source>If this box is checked, XML messages will be sent when alarm occurs.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernetpages/uSetSOAP.ui" line="159"/>
        <source>Get IP From Host Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernetpages/uSetSOAP.ui" line="162"/>
        <source>Get IP address for SOAP server from a host name. The host name is specified by target web page.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TfSetSyslog</name>
    <message>
        <location filename="../src/ethernetpages/uSetSyslog.ui" line="21"/>
        <source>Syslog settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernetpages/uSetSyslog.ui" line="27"/>
        <source>Syslog enabled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernetpages/uSetSyslog.ui" line="30"/>
        <source>If this box is checked, sending of Syslog messages will be enabled.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernetpages/uSetSyslog.ui" line="37"/>
        <source>Syslog server IP address:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernetpages/uSetSyslog.ui" line="47"/>
        <source>IP address for Syslog server.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernetpages/uSetSyslog.ui" line="57"/>
        <source>Send Syslog Message</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernetpages/uSetSyslog.ui" line="60"/>
        <source>Send testing Syslog message according to entered parameters.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TfSetWeb</name>
    <message>
        <location filename="../src/ethernetpages/uSetWeb.ui" line="21"/>
        <source>WWW settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernetpages/uSetWeb.ui" line="27"/>
        <source>Web server enabled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernetpages/uSetWeb.ui" line="30"/>
        <source>If this box is checked, the web pages will be enabled.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernetpages/uSetWeb.ui" line="37"/>
        <source>Web graphics enabled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernetpages/uSetWeb.ui" line="40"/>
        <source>If this box is checked, the graphical web pages will be displayed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernetpages/uSetWeb.ui" line="47"/>
        <source>Web refresh interval:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernetpages/uSetWeb.ui" line="57"/>
        <source>Choice of a time interval for refreshing the web pages.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernetpages/uSetWeb.ui" line="67"/>
        <source>WWW port:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernetpages/uSetWeb.ui" line="77"/>
        <source>The port number for the web pages. It can take values from 1 to 65535.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TfSetWebSecure</name>
    <message>
        <location filename="../src/ethernetpages/uSetWebSecure.ui" line="21"/>
        <source>WWW security settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernetpages/uSetWebSecure.ui" line="27"/>
        <source>Demonstration mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernetpages/uSetWebSecure.ui" line="30"/>
        <source>If this box is checked, it will not be possible to set up your sensor via the web pages.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernetpages/uSetWebSecure.ui" line="37"/>
        <source>Security enabled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernetpages/uSetWebSecure.ui" line="40"/>
        <source>If this box is checked, only administrator will have full access to the web pages.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernetpages/uSetWebSecure.ui" line="47"/>
        <source>Administrator password:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernetpages/uSetWebSecure.ui" line="57"/>
        <source>The administrator password for acessing the web pages.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernetpages/uSetWebSecure.ui" line="64"/>
        <source>User account (displaying only) enabled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernetpages/uSetWebSecure.ui" line="67"/>
        <source>If this box is checked, only user will be allowed to display the web pages.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernetpages/uSetWebSecure.ui" line="74"/>
        <source>User password:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernetpages/uSetWebSecure.ui" line="84"/>
        <source>The user password for displaying the web pages.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TfTAbout</name>
    <message>
        <location filename="../src/shell/uTAbout.ui" line="6"/>
        <source>About Application ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/shell/uTAbout.ui" line="27"/>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/shell/uTAbout.cpp" line="118"/>
        <source>Setup utility for sensors</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/shell/uTAbout.cpp" line="119"/>
        <source>Temperature, humidity, pressure and CO2 transmitters, Ethernet sensors</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/shell/uTAbout.cpp" line="123"/>
        <source>Version</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TfTCalibValue</name>
    <message>
        <location filename="../src/calibration/uTCalibValue.ui" line="9"/>
        <source>Value:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/calibration/uTCalibValue.ui" line="17"/>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/calibration/uTCalibValue.ui" line="18"/>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TfTMain</name>
    <message>
        <location filename="../src/shell/uTMain.ui" line="7"/>
        <source>Sensors Setup Utility</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/shell/uTMain.ui" line="15"/>
        <source>Information</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/shell/uTMain.ui" line="18"/>
        <source>Output</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/shell/uTMain.ui" line="21"/>
        <source>Configuration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/shell/uTMain.ui" line="24"/>
        <source>Channels</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/shell/uTMain.ui" line="27"/>
        <source>Binary Inputs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/shell/uTMain.ui" line="30"/>
        <source>Setup I</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/shell/uTMain.ui" line="33"/>
        <source>Setup II</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/shell/uTMain.ui" line="36"/>
        <source>Setup III</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/shell/uTMain.ui" line="39"/>
        <source>Relay</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/shell/uTMain.ui" line="42"/>
        <source>Input</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/shell/uTMain.ui" line="45"/>
        <source>CO2 Indication</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/shell/uTMain.ui" line="48"/>
        <location filename="../src/shell/uTMain.ui" line="111"/>
        <source>Service</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/shell/uTMain.ui" line="57"/>
        <location filename="../src/shell/uMainRules.cpp" line="43"/>
        <source>Connect the sensor according to communication settings.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/shell/uTMain.ui" line="58"/>
        <location filename="../src/shell/uTMain.ui" line="138"/>
        <location filename="../src/shell/uMainRules.cpp" line="42"/>
        <source>Connect</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/shell/uTMain.ui" line="64"/>
        <source>Store the factory default settings to the sensor and disconnect it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/shell/uTMain.ui" line="65"/>
        <location filename="../src/shell/uTMainEthActions.cpp" line="111"/>
        <source>Factory Defaults</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/shell/uTMain.ui" line="77"/>
        <source>Store the user defined settings to the sensor and disconnect it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/shell/uTMain.ui" line="78"/>
        <location filename="../src/shell/uTMain.ui" line="143"/>
        <location filename="../src/shell/uTMainSave.cpp" line="23"/>
        <source>Save Changes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/shell/uTMain.ui" line="94"/>
        <source>Program</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/shell/uTMain.ui" line="96"/>
        <source>Language</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/shell/uTMain.ui" line="104"/>
        <source>Sensor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/shell/uTMain.ui" line="117"/>
        <location filename="../src/shell/uTMain.ui" line="165"/>
        <source>Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/shell/uTMain.ui" line="130"/>
        <source>Communication Settings ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/shell/uTMain.ui" line="131"/>
        <source>Ctrl+S</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/shell/uTMain.ui" line="134"/>
        <source>Exit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/shell/uTMain.ui" line="135"/>
        <source>Alt+X</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/shell/uTMain.ui" line="139"/>
        <source>Ctrl+O</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/shell/uTMain.ui" line="144"/>
        <source>Ctrl+W</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/shell/uTMain.ui" line="153"/>
        <source>Calibrate ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/shell/uTMain.ui" line="157"/>
        <source>Configuration Management ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/shell/uTMain.ui" line="161"/>
        <source>Update Firmware ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/shell/uTMain.ui" line="162"/>
        <source>Ctrl+U</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/shell/uTMain.ui" line="169"/>
        <source>About ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/shell/uTMain.ui" line="170"/>
        <source>F1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/shell/uTMain.cpp" line="428"/>
        <source>It is strongly recommended to do configuration backup before calibration!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/shell/uTMain.cpp" line="430"/>
        <source>For more details see &apos;Manual for Calibration and Adjustment&apos;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/shell/uTMain.cpp" line="431"/>
        <source>Do you wish to backup configuration now?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/shell/uTMain.cpp" line="434"/>
        <source>Automatic backup</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/shell/uTMain.cpp" line="439"/>
        <source>If you want to calibrate the sensor, please close the jumper before placing this one into the calibration box.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/shell/uTMainConnect.cpp" line="350"/>
        <source>Reading of values has failed!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/shell/uTMainSave.cpp" line="39"/>
        <source>Save the changed settings to the sensor?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/shell/uTMain.ui" line="150"/>
        <source>Show changes before writing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/backup/uConfManModel.cpp" line="34"/>
        <location filename="../src/backup/uSensBak.cpp" line="445"/>
        <source>The sensor has no serial number to name its backups by.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/backup/uConfManModel.cpp" line="57"/>
        <source>Configuration was successfully written into backup file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/backup/uConfManModel.cpp" line="75"/>
        <source>Restore</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/backup/uConfManModel.cpp" line="55"/>
        <location filename="../src/backup/uSensBak.cpp" line="503"/>
        <location filename="../src/backup/uSensBak.cpp" line="504"/>
        <location filename="../src/backup/uSensBak.cpp" line="510"/>
        <source>Unexpected backup read/write failure occured!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/shell/uTMainPages.cpp" line="140"/>
        <source>Modbus server port must be different from WWW port!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernetpages/uTestActions.cpp" line="58"/>
        <source> Socket binding error!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernetpages/uTestActions.cpp" line="58"/>
        <source> Invalid login code!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernetpages/uTestActions.cpp" line="59"/>
        <source> Invalid response code!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernetpages/uTestActions.cpp" line="59"/>
        <source> Authentication error!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernetpages/uTestActions.cpp" line="60"/>
        <source> DNS server error!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernetpages/uTestActions.cpp" line="70"/>
        <source> Please try it again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernetpages/uEthActions.cpp" line="47"/>
        <location filename="../src/ethernetpages/uTestActions.cpp" line="62"/>
        <location filename="../src/ethernetpages/uTestActions.cpp" line="89"/>
        <location filename="../src/ethernetpages/uTestActions.cpp" line="92"/>
        <location filename="../src/ethernetpages/uTestActions.cpp" line="146"/>
        <source>Sending mail has failed!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernetpages/uEthActions.cpp" line="48"/>
        <location filename="../src/ethernetpages/uTestActions.cpp" line="102"/>
        <location filename="../src/ethernetpages/uTestActions.cpp" line="153"/>
        <source>Sending trap has failed!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernetpages/uEthActions.cpp" line="51"/>
        <location filename="../src/ethernetpages/uTestActions.cpp" line="110"/>
        <location filename="../src/ethernetpages/uTestActions.cpp" line="159"/>
        <source>Sending syslog message has failed!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernetpages/uEthActions.cpp" line="143"/>
        <location filename="../src/ethernetpages/uTestActions.cpp" line="116"/>
        <location filename="../src/ethernetpages/uTestActions.cpp" line="164"/>
        <source>Setting sensor has failed!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/shell/uTMainConnect.cpp" line="77"/>
        <source>Log the values to</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/shell/uTMainConnect.cpp" line="78"/>
        <source>CSV files (*.csv);;All files (*)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/shell/uTMainEthActions.cpp" line="97"/>
        <source>Getting IP address from host name has failed!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/shell/uTMainEthActions.cpp" line="109"/>
        <source>Really store factory defaults?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernetpages/uEthActions.cpp" line="127"/>
        <source>All settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernetpages/uEthActions.cpp" line="127"/>
        <source>as set</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernetpages/uEthActions.cpp" line="127"/>
        <source>factory defaults</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/shell/uTMainEthActions.cpp" line="115"/>
        <source>Factory defaults was stored succesfully.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernetpages/uEthActions.cpp" line="151"/>
        <source>Finding probes has failed!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/shell/uTMainPages.cpp" line="152"/>
        <source>A standard value for SOAP source port is 0. Setting of another value may cause unexpected problems.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/shell/uMainRules.cpp" line="45"/>
        <source>Press &apos;Connect&apos; button to connect sensor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/shell/uMainRules.cpp" line="48"/>
        <source>Disconnect</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/shell/uMainRules.cpp" line="49"/>
        <source>Disconnect the sensor.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/shell/uMainRules.cpp" line="51"/>
        <source>Sensor is connected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/backup/uSensBak.cpp" line="253"/>
        <source>The backup was written into your sensor only in part! Please restore it once more.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/backup/uSensBak.cpp" line="507"/>
        <source>New settings were successfully written into your sensor.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TfTTelnetPswd</name>
    <message>
        <location filename="../src/shell/uTTelnetPswd.ui" line="6"/>
        <source>Password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/shell/uTTelnetPswd.ui" line="15"/>
        <source>Enter password:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/shell/uTTelnetPswd.ui" line="47"/>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/shell/uTTelnetPswd.ui" line="57"/>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TfTUpFirm</name>
    <message>
        <location filename="../src/ethernet/uTUpFirm.ui" line="5"/>
        <source>Update Firmware ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernet/uTUpFirm.ui" line="10"/>
        <source>IP address:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernet/uTUpFirm.ui" line="12"/>
        <source>Find &amp;Device ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernet/uTUpFirm.ui" line="13"/>
        <source>ROM file:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernet/uTUpFirm.ui" line="15"/>
        <location filename="../src/ethernet/uTUpFirm.ui" line="18"/>
        <source>Browse ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernet/uTUpFirm.ui" line="16"/>
        <source>COB file:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernet/uTUpFirm.ui" line="19"/>
        <source>Web destination:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernet/uTUpFirm.ui" line="34"/>
        <source>&amp;Update</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernet/uTUpFirm.ui" line="35"/>
        <source>&amp;Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernet/uTUpFirm.cpp" line="71"/>
        <source>Select ROM file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernet/uTUpFirm.cpp" line="71"/>
        <source>ROM files (*.rom)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernet/uTUpFirm.cpp" line="81"/>
        <source>Select COB file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernet/uTUpFirm.cpp" line="81"/>
        <source>COB files (*.cob)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernet/uTUpFirm.cpp" line="135"/>
        <source> Updating firmware...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernet/uTUpFirm.cpp" line="135"/>
        <source> Updating web pages...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernet/uTUpFirm.cpp" line="141"/>
        <source> Please wait...</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TfWebSetDlg</name>
    <message>
        <location filename="../src/shell/uWebSetDlg.ui" line="6"/>
        <source>Information</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/shell/uWebSetDlg.ui" line="50"/>
        <source>Web interface address: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/shell/uWebSetDlg.ui" line="95"/>
        <source>Adjust via web</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/shell/uWebSetDlg.ui" line="105"/>
        <source>Network settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/shell/uWebSetDlg.ui" line="112"/>
        <source>Calibrate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/shell/uWebSetDlg.ui" line="119"/>
        <source>Close this window</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TfXPortIPChangeGUI</name>
    <message>
        <location filename="../src/ethernet/uXPortIPChangeGUI.ui" line="6"/>
        <source>Change IP address</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernet/uXPortIPChangeGUI.ui" line="20"/>
        <source>IP address:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernet/uXPortIPChangeGUI.ui" line="43"/>
        <source>MAC address:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernet/uXPortIPChangeGUI.ui" line="62"/>
        <source>DHCP</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernet/uXPortIPChangeGUI.ui" line="69"/>
        <source>Set IP address to ARP table only</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernet/uXPortIPChangeGUI.ui" line="85"/>
        <source>Change</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernet/uXPortIPChangeGUI.ui" line="95"/>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TfXPortSearchGUI</name>
    <message>
        <location filename="../src/ethernet/uXPortSearchGUI.ui" line="14"/>
        <source>Find device</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernet/uXPortSearchGUI.ui" line="36"/>
        <location filename="../src/ethernet/uXPortSearchGUI.cpp" line="190"/>
        <source>IP address</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernet/uXPortSearchGUI.ui" line="41"/>
        <location filename="../src/ethernet/uXPortSearchGUI.cpp" line="190"/>
        <source>MAC address</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernet/uXPortSearchGUI.ui" line="46"/>
        <source>Firmware</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernet/uXPortSearchGUI.ui" line="51"/>
        <source>Device type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernet/uXPortSearchGUI.ui" line="56"/>
        <source>Device description</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernet/uXPortSearchGUI.ui" line="61"/>
        <source>Adapter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernet/uXPortSearchGUI.ui" line="71"/>
        <source>Search</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernet/uXPortSearchGUI.ui" line="78"/>
        <source>Help! My device wasn&apos;t found!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernet/uXPortSearchGUI.ui" line="85"/>
        <source>Change IP</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernet/uXPortSearchGUI.ui" line="99"/>
        <source>Select</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernet/uXPortSearchGUI.ui" line="109"/>
        <location filename="../src/ethernet/uXPortSearchGUI.cpp" line="189"/>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernet/uXPortSearchGUI.cpp" line="189"/>
        <source>Change IP address</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernet/uXPortSearchGUI.cpp" line="189"/>
        <source>Change</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernet/uXPortSearchGUI.cpp" line="190"/>
        <source>Set IP address to ARP table only</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>WritePreview</name>
    <message>
        <location filename="../src/shell/uWritePreview.cpp" line="21"/>
        <source>Show changes before writing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/shell/uWritePreview.cpp" line="39"/>
        <source>%1 will write these changes to the sensor:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>XPortIPChange</name>
    <message>
        <location filename="../src/ethernet/uXPortIPChange.cpp" line="43"/>
        <source>IP address was temporarily assigned to MAC<byte value="xd"/>
To make IP change permanent you must change IP adress in device setup!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernet/uXPortIPChange.cpp" line="46"/>
        <source>Request of IP address change was successfully sent.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernet/uXPortIPChange.cpp" line="47"/>
        <source>IP address change error.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernet/uXPortIPChange.cpp" line="48"/>
        <source>IP address syntax error.<byte value="xd"/>
Write correct IP address, please.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernet/uXPortIPChange.cpp" line="49"/>
        <source>Selected IP address already exists.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernet/uXPortIPChange.cpp" line="50"/>
        <source>MAC address syntax error.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>uSetRoutines</name>
    <message>
        <location filename="../src/ethernetpages/uSetRoutines.cpp" line="35"/>
        <source>week</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernetpages/uSetRoutines.cpp" line="35"/>
        <source>weeks</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernetpages/uSetRoutines.cpp" line="36"/>
        <source>day</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernetpages/uSetRoutines.cpp" line="36"/>
        <source>days</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernetpages/uSetRoutines.cpp" line="37"/>
        <source>hour</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernetpages/uSetRoutines.cpp" line="37"/>
        <source>hours</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernetpages/uSetRoutines.cpp" line="38"/>
        <source>minute</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernetpages/uSetRoutines.cpp" line="38"/>
        <source>minutes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernetpages/uSetRoutines.cpp" line="39"/>
        <source>second</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernetpages/uSetRoutines.cpp" line="39"/>
        <source>seconds</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ethernetpages/uSetRoutines.cpp" line="121"/>
        <location filename="../src/ethernetpages/uSetRoutines.cpp" line="129"/>
        <source>Off</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
