<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="en">
<context>
    <name>AppFolders</name>
    <message>
        <source>Sensors Setup Utility</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CalibReport</name>
    <message>
        <source>CO2 calibration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CO2 factory setting restored</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Calibration</name>
    <message>
        <source>One point calibration is not supported by this device.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sensor error, calibration cannot be carried out!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CommSettings</name>
    <message>
        <source>Device address is required!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid device address!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IP address is required!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid IP address!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid baud rate!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ConnectionTexts</name>
    <message>
        <source>Unexpected sensor read/write failure occured!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sensor connection failed!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Selected port is already opened by another application!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Firmware version on the connecting device is not supported by this program version.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connecting device is not supported by this program version.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Interface for connected sensor %1 is different from selected!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> Select correct communication interface and try to connect again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connected sensor was changed!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>USB device was disconnected!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> Sensor will be disconnected! Press &apos;Connect&apos; button to connect again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sensor is write-protected! Please close jumper!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Selected protocol for this device is not supported by this program version.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Protocol can be also changed by using a device keyboard. Please see user&apos;s manual.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TAlt2PreFrame</name>
    <message>
        <source>Altitude on the spot of the sensor installation:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(makes measuring of CO2 concentration more accurate)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>m</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Automatically</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TCO2Calib</name>
    <message>
        <source>Unexpected sensor read/write failure occured!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TCO2IndPageModel</name>
    <message>
        <source>Enabled</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TCalibBuffer</name>
    <message>
        <source>The buffer does not contain any data.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TCalibGroups</name>
    <message>
        <source>Temperature calibration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ADC:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sample</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Beware! One point calibration in use!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>One Point Calibration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Revoke One Point Calibration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Relative humidity calibration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Compute and Save Calibration Constants</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Atmospheric pressure calibration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Value:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>P:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Filter:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Coefficient for a pressure filter. It can take values from 0,01 to 1,00.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CO2 concentration calibration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CO2 Customer Calibration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restore To Factory Setting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CO2 range setting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CO2 range:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>2000 ppm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>5000 ppm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>10000 ppm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>History...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The writes to the connected sensor.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Report...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Write a PDF report of the calibrations made since the sensor was connected.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Calibration report</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PDF files (*.pdf)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The calibration report was written to %1.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TCalibJournal</name>
    <message>
        <source>Calibration</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TConfManGroup</name>
    <message>
        <source>Configuration management</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Notice:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Comment on the current sensor configuration that will be backed up to your disk.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Backup</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Backup the current sensor configuration to your disk.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>From date:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choice of a configuration backup stored on your disk according to the time stamp.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restore</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restore the sensor configuration from the selected configuration backup.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Comment on the selected configuration backup that is stored on your disk.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TConfManModel</name>
    <message>
        <source>The sensor has no serial number to name its backups by.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unexpected backup read/write failure occured!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Configuration was successfully written into backup file.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TConnectFailure</name>
    <message>
        <source>The port does not exist.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The port is not a serial device.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Another program holds the port.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The port failed (%1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No answer from the sensor.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The sensor answered: %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The sensor answered with a damaged frame (%1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>What came back did not fit the request (%1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The sensor answered with a segment whose checksum is wrong.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You have no permission to open the port: your user must join the group &quot;%1&quot; that owns it.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TInputPageModel</name>
    <message>
        <source>opened</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>closed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>on input closing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>on input opening</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TLang</name>
    <message>
        <source>Information</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You must restart the application for the language changes to take effect.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TMessageBoxUi</name>
    <message>
        <source>&amp;All</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TNewCalibState</name>
    <message>
        <source>Calibration point:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lower calibration point:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Higher calibration point:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TOutputPageModel</name>
    <message>
        <source>Beware !  The current loop of Channel 1 acts as a power supply !</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>mA</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>V</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The difference between the output values is too small!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> Accept the given value?</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TPointCalib</name>
    <message>
        <source>The simplest way to revoke one point calibration is to press a button</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&apos;Revoke One Point Calibration&apos; in the standard calibration form.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>One point calibration was revoked.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TPressAltFrame</name>
    <message>
        <source>meters above sea level</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>atmospheric pressure offset</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>m</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TProbeCalibGroups</name>
    <message>
        <source>Temperature calibration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Etalon value:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>K:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Current value:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Q:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Beware! One point calibration in use!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>One Point Calibration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Revoke One Point Calibration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Relative humidity calibration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Etalon:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%RH</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Current:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>T:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sample</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Compute and Save Calibration Constants</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>K =</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Q =</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Customer Calibration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Customer calibration is in use.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restore To Factory Setting</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TProtChgWizard</name>
    <message>
        <source>An error has occured when attempt to change protocol!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose correct alternative:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disconnect the device from external power supply.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove the device cover. Close jumper, press button inside of the device and keep it pressed for longer than six seconds. After button press there is dEF message blinking at LCD display. Six seconds later message stays shown and protocol is changed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove the device cover. Close jumper, press button inside of the device and keep it pressed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connect power supply and then release button inside of the device.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Press the button given below.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Press the button given below and then release button inside of the device.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open jumper and close device again with cover.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TProtocol</name>
    <message>
        <source>Unknown</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ModBus</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Adam without CRC</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Adam with CRC</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Amit Arion</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HWg Poseidon</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TQuantity</name>
    <message>
        <source>Computed quantity</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Binary input</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CO2 level</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Relay output</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Far relay control</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Temperature</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Relative humidity</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Atmospheric pressure</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CO2 concentration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dew point</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Absolute humidity</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Specific humidity</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mixing ratio</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Specific enthalpy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Humidex</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Immediate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Average</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TRelayPageModel</name>
    <message>
        <source>Allow to deactivate by using ESC button</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>less</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>greater</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>closed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>opened</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Keep relay status</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open relay</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close relay</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>start internal acoustic indication</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>send warning messages by Ethernet</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>None</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Binary input 1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Binary input 2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Binary input 3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Far relay control 0</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Far relay control 1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This device contains an older firmware version, selected setting is not supported there.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>To set up the device as follows, firmware updating will be needed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please contact your distributor or manufacturer to repair this issue.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Serial number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Firmware version</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TSensorConnection</name>
    <message>
        <source>Sensor connecting in progress</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>, please wait...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ModBus is disabled! Some setup functions will not be available!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Administrator password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid password! Setup functions will not be available!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TSensorWriter</name>
    <message>
        <source>It is needed to restart the sensor to apply this change! Please disconnect power supply and then connect it again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New settings were successfully written into your sensor.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Slave address can be changed during 10 second from device switch-on only!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disconnect the power supply, connect it again and then press &apos;Retry&apos; button.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The address was not changed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The protocol was not changed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Protocol</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Address</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Baud rate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IP address collision detected!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The settings were written into the sensor only in part! Please save them once more.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TSetAlarmModel</name>
    <message>
        <source>Channel %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TSetBinaryInputModel</name>
    <message>
        <source>Flood detector FW-26</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dry contact</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Voltage contact</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dry state</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Flood state</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Flood state description:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dry state description:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Low voltage</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>High voltage</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>High voltage description:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Low voltage description:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open state</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Closed state</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Closed state description:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open state description:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TSetChannelModel</name>
    <message>
        <source>Channel enabled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ROM code:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sensor:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quantity:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TSetModbusModel</name>
    <message>
        <source>Modbus server enabled</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TSetNetworkModel</name>
    <message>
        <source>Obtain an IP address automatically</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Standard subnet mask</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TSetSmtpModel</name>
    <message>
        <source>E-mail sending enabled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SMTP authentication</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Short e-mails enabled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Default e-mail sender enabled</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TSetSoapModel</name>
    <message>
        <source>SOAP protocol enabled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Send SOAP message when alarm occurs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Server address:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Target web page:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TSetWebSecureModel</name>
    <message>
        <source>Demonstration mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Security enabled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>User account (displaying only) enabled</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TWriteScope</name>
    <message>
        <source>Data writing in progress</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>, please wait...</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TXPortUpgrade</name>
    <message>
        <source>The firmware file doesn&apos;t exist!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The web page file doesn&apos;t exist!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Can&apos;t read a password from the firmware file!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Can&apos;t read a version from the firmware file!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>An error occured while reading from a device!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unknown connected device type!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The firmware file is not destined for the connected device!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Upgrading to a lower version is not supported!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Upgrading to this version is not supported!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sending of the web page file failed!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sending of the firmware file failed!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>An error occured while writing to a device!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>An unknown error occured during the update action!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The update action was successful.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>invalid format of IP address</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>invalid number of a destination web</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the firmware file &apos;%1&apos; doesn&apos;t exist</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the web page file &apos;%1&apos; doesn&apos;t exist</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>can&apos;t read a password from the firmware file &apos;%1&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>can&apos;t read a version from the firmware file &apos;%1&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>an error occured while reading from a device</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>unknown device type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the firmware file is not destined for this device</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>upgrading to a lower version is not supported</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>upgrading to this version is not supported</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>sending of the web page file &apos;%1&apos; failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>sending of the firmware file &apos;%1&apos; failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>an error occured while writing to a device</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TestActionTexts</name>
    <message>
        <source> Please try it again.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TfCO2Calib</name>
    <message>
        <source>Etalon value:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Current value:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Filter coefficient:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Compute and Save Calibration Constants</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TfCO2Calib2</name>
    <message>
        <source>The difference between the etalon value and the current value must not be greater than</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The filter coefficient can take values from 1 to 20!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TfCO2Calib2Help</name>
    <message>
        <source>Filter Coefficient</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>An exponential moving average filter which to a certain degree suppresses the influence of short-term CO2 variations onto the output CO2 data. The filter coefficient is user selectable and affects the response time of the CO2 sensor. A higher filter coefficient leads to smoother output data and to longer response time, see figure:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TfCO2IndPageForm</name>
    <message>
        <source>Light signals</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enabled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Yellow LED goes on if value of CO2 concentration is</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>equal or greater than </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ppm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Red LED goes on if value of CO2 concentration is</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TfComSet</name>
    <message>
        <source>Communication Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Communication interface</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Service cable KX417</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Serial RS232</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Serial RS485</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ethernet</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Device settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>COM port:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Baudrate:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Address:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IP address:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Find &amp;Device...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No COM ports have been found! You won&apos;t be able to connect any sensors.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Selected COM port was disconnected! Please select new COM port.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>COM%1 (not present)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TfConfigPage</name>
    <message>
        <source>Currently used protocol doesn&apos;t allow to setup all sensor parameters!
Please set ModBus protocol for accessing them!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>color: #b00000; font-weight: bold;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Communication</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Protocol:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Baud rate:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Address:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A slave address of the sensor. Any letters except &apos;t&apos; and &apos;T&apos; are alowed here.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quantities</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Computed quantity:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Temperature unit:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pressure unit:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Value of CO2 concentration:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pressure value used for computing of computed quantities:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>hPa</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Display</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Displaying enabled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Temperature</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Atmospheric pressure</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CO2 concentration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Relative humidity</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Alarms</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pressure compensation for altitude</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Value as:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choice of a way to enter the pressure compensation for altitude.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Value:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pressure compensation for altitude. A range of values is delimited by the selected unit.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Altitude on the spot of the sensor installation:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Altitude on the spot of the sensor installation. It can take values from -100 to 3000.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>m</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Automatically</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(makes measuring of CO2 concentration more accurate)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Upper limit:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lower limit:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hysteresis:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time delay [s]:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TfExWrnDlg</name>
    <message>
        <source>Warning</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A service cable MAY NOT be connected in places with potentially explosive atmospheres.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Do not show this message again</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TfHistory</name>
    <message>
        <source>History</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Writes to the sensor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Writes to the sensor %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Command</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Changes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Result</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>User</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Computer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Version</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TfInfoPage</name>
    <message>
        <source>Device</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Address:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Protocol:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sensor type:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Serial number:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Firmware version:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quantities</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quantity 1:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quantity 2:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quantity 3:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quantity 4:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quantity 5:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Relays</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Relay 1:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Activate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Change far condition status for the relay 1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Relay 2:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Change far condition status for the relay 2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Protocol</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ModBus</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>If this radio button is selected, Modbus protocol will be used for reading quantity values on this page.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SNMP</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>If this radio button is selected, SNMP protocol will be used for reading quantity values on this page.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reading error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Logging</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start logging...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Appends every reading of the values to a CSV file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop logging</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TfInputPageForm</name>
    <message>
        <source>Binary input 3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Red LED is lighting while input is </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Send warning messages by Ethernet:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>on input closing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>on input opening</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>with delay</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Binary input 2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Yellow LED is lighting while input is</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Binary input 1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Green LED is lighting while input is</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TfMoveChannel</name>
    <message>
        <source>Swap this channel with the previous channel.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Swap this channel with any other channel by dragging with the mouse.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Swap this channel with the next channel.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TfNewCalib</name>
    <message>
        <source>Calibration type:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Standard calibration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>One point calibration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lower calibration point:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Etalon value:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Current value:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Higher Calibration Point</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Compute and Save Calibration Constants</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TfOnePointCalib</name>
    <message>
        <source>Etalon value:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Current value:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Value offset:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Compute and Save Calibration Constants</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TfOutputPage</name>
    <message>
        <source>Beware !  The current loop of Channel 1 acts as a power supply !</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>color: #b00000; font-weight: bold;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Channel 1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quantity:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lower limit:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>corresponds to</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>mA</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Upper limit:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>20</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Channel 2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TfProtChg</name>
    <message>
        <source>Communication Protocol Change ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please follow next instructions:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>color: red;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Step 1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The device is powered from the interface directly</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The device is powered from external power supply</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Step 2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Step 3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Step 4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Step 5</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Step 6</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Confirm &amp;Protocol Change</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Step 7</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Change &amp;Protocol</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Step 8</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Step 9</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;&lt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&gt;&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TfRelayPageForm</name>
    <message>
        <source>Relay 1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Assigned quantity:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close relay if value of assigned quantity is</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>than</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>with delay</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open relay with hysteresis:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close relay if assigned binary input is</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>for a longer time than</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>On error of assigned quantity:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>start internal acoustic indication</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>On relay closing:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>send warning messages by Ethernet</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>On relay opening:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Relay 2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Internal acoustic indication</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Allow to deactivate by using ESC button</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TfSetAlarm</name>
    <message>
        <source>Channel 0</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The upper limit for alarms generating on this channel. It can take values from -60 to 125.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>°C</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The lower limit for alarms generating on this channel. It can take values from -60 to 125.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The hysteresis for alarms generating when value limits for this channel are exceeded. It can take values from 0 to 100.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The time delay for alarms generating when value limits for this channel are exceeded. It can take values from 0 to 4500.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>s</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TfSetAlarms</name>
    <message>
        <source>Alarm settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>High limit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Low limit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hysteresis</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time delay</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TfSetBinaryInput</name>
    <message>
        <source>Binary input 0</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enabled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>If this box is checked, this binary input will be enabled.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Type:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choice of this binary input type.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Alarm on:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choice of the condition when alarms are generating for this binary input.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time delay for alarm:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The time delay for alarms generating when the condition comes true for this binary input. It can take values from 0 to 4500.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A title for this binary input.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Closed state description:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A high level description for this binary input.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open state description:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A low level description for this binary input.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TfSetChannel</name>
    <message>
        <source>Channel 0</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>can be cloned</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>color: white; background-color: dimgray; padding: 1px 4px;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ROM code:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>00 00 00 00 00 00 00 00</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sensor:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>none</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Channel enabled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>If this box is checked, a quantity measurement will be enabled on this channel.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A title for this channel.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quantity:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choice of a quantity and an unit for this channel.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clone channel:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choice of a foreign channel number for cloning.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TfSetChannels</name>
    <message>
        <source>Find Probes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scan and update informations for all connected probes.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear Channels</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear probes for all channels.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TfSetGeneral</name>
    <message>
        <source>General settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Device name:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A title for your sensor.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>History storage interval:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choice of a time interval for saving the values to a history table.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Information console enabled:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>If this box is checked, an information console will be enabled.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Information console port:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The port number for the information console. It can take values from 10 to 65535.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TfSetModbus</name>
    <message>
        <source>Modbus settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Modbus channel number:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choice of a Modbus channel number.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Modbus server enabled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>If this box is checked, the port for the Modbus channel will be enabled.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Modbus server port:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The port number for the Modbus channel. It can take values from 1 to 65535.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TfSetNetwork</name>
    <message>
        <source>Network settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Obtain an IP address automatically</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>If this box is checked, IP address for your sensor will be assigned automatically.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IP address:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IP address for your sensor.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Default gateway:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IP address for a default gateway.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Standard subnet mask</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>If this box is checked, IP address for a subnet mask will be assigned automatically according to the net class (A, B, or C).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Subnet mask:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IP address for a subnet mask.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>RSS feed IP address:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IP address for a RSS feed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DNS server IP address:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IP address for DNS server.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MTU size:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A TCP packet size in bytes. It can take values from 512 to 1400.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Password:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The password for setting up your sensor.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Periodic restart interval:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choice of a time interval for periodical restarting of your sensor.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TfSetSMTP</name>
    <message>
        <source>SMTP settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>E-mail sending enabled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>If this box is checked, sending of e-mails will be enabled.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SMTP server IP address:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IP address for SMTP server.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SMTP server:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>An address or IP address for SMTP server.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SMTP server port:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The port number for SMTP server. It can take values from 1 to 65535.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SMTP authentication</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>If this box is checked, SMTP authentication will be enabled.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>User&apos;s name:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The user&apos;s name for SMTP authentication.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Password:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The password for SMTP authentication.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Short e-mails enabled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>If this box is checked, short e-mails will be sent.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Default e-mail sender enabled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>If this box is checked, e-mails from the default sender will be sent.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recipient 1:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>An address of an e-mail recipient no. 1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recipient 2:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>An address of an e-mail recipient no. 2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recipient 3:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>An address of an e-mail recipient no. 3.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recipient 4:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>An address of an e-mail recipient no. 4.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sender:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>An address of an e-mail sender.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Alarm repeat sending interval:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choice of a time interval for repeated sending of warning e-mails.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Info email repeat sending interval:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choice of a time interval for repeated sending of information e-mails.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Repeat email attachment:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choice of a attachment type for repeated sending e-mails.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Send Test E-mail</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Send testing e-mails according to entered parameters.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TfSetSNMP</name>
    <message>
        <source>SNMP settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SNMP read community:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SNMP community for read: setting of the password for access to SNMP MIB tables.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SNMP write community:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SNMP community for write: setting of the password for access to SNMP MIB tables.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>System location:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>System location under the SNMP server.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Trap enabled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>If this box is checked, sending traps will be enabled.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IP address of the Trap recipient 1:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IP address of an trap receiver no. 1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IP address of the Trap recipient 2:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IP address of an trap receiver no. 2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IP address of the Trap recipient 3:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IP address of an trap receiver no. 3.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Send Test Trap</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Send testing traps according to entered parameters.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TfSetSNTP</name>
    <message>
        <source>SNTP settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time synchronization enabled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>If this box is checked, time synchronization with SNTP server will be enabled.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time synchronization every hour</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>If this box is checked, time will be synchronized every hour.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SNTP server IP address:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IP address for SNTP server.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GMT offset:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GMT offset in minutes. It can take values from -1499 to 1499.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>min</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TfSetSOAP</name>
    <message>
        <source>SOAP settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SOAP protocol enabled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>If this box is checked, sending of XML messages will be enabled.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SOAP server IP address:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IP address for SOAP server.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Source port:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The source port number for SOAP server. It can take values from 0 to 65535.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Destination port:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The destination port number for SOAP server. It can take values from 1 to 65535.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Server address:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Target web page:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>http://</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>An address of the target web page including the host name.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>An address of the target web page.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sending interval:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choice of a time interval for sending of XML messages.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Send SOAP message when alarm occurs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>If this box is checked, XML messages will be sent when alarm occurs.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Get IP From Host Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Get IP address for SOAP server from a host name. The host name is specified by target web page.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TfSetSyslog</name>
    <message>
        <source>Syslog settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Syslog enabled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>If this box is checked, sending of Syslog messages will be enabled.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Syslog server IP address:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IP address for Syslog server.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Send Syslog Message</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Send testing Syslog message according to entered parameters.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TfSetWeb</name>
    <message>
        <source>WWW settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Web server enabled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>If this box is checked, the web pages will be enabled.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Web graphics enabled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>If this box is checked, the graphical web pages will be displayed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Web refresh interval:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choice of a time interval for refreshing the web pages.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>WWW port:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The port number for the web pages. It can take values from 1 to 65535.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TfSetWebSecure</name>
    <message>
        <source>WWW security settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Demonstration mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>If this box is checked, it will not be possible to set up your sensor via the web pages.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Security enabled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>If this box is checked, only administrator will have full access to the web pages.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Administrator password:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The administrator password for acessing the web pages.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>User account (displaying only) enabled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>If this box is checked, only user will be allowed to display the web pages.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>User password:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The user password for displaying the web pages.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TfTAbout</name>
    <message>
        <source>About Application ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Setup utility for sensors</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Temperature, humidity, pressure and CO2 transmitters, Ethernet sensors</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Version</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TfTCalibValue</name>
    <message>
        <source>Value:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TfTMain</name>
    <message>
        <source>Sensors Setup Utility</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Information</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Output</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Configuration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Channels</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Binary Inputs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Setup I</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Setup II</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Setup III</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Relay</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Input</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CO2 Indication</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Service</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connect the sensor according to communication settings.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connect</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Store the factory default settings to the sensor and disconnect it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Factory Defaults</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Store the user defined settings to the sensor and disconnect it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save Changes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Program</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Language</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sensor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Communication Settings ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+S</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Alt+X</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+O</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+W</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Calibrate ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Configuration Management ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Update Firmware ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+U</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>About ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>F1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>It is strongly recommended to do configuration backup before calibration!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>For more details see &apos;Manual for Calibration and Adjustment&apos;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Do you wish to backup configuration now?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Automatic backup</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>If you want to calibrate the sensor, please close the jumper before placing this one into the calibration box.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reading of values has failed!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save the changed settings to the sensor?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show changes before writing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restore</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unexpected backup read/write failure occured!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Modbus server port must be different from WWW port!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> Socket binding error!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> Invalid login code!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> Invalid response code!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> Authentication error!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> DNS server error!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sending mail has failed!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sending trap has failed!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sending syslog message has failed!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Setting sensor has failed!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Log the values to</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CSV files (*.csv);;All files (*)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Getting IP address from host name has failed!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Really store factory defaults?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>as set</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>factory defaults</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Factory defaults was stored succesfully.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Finding probes has failed!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A standard value for SOAP source port is 0. Setting of another value may cause unexpected problems.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TfTTelnetPswd</name>
    <message>
        <source>Password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enter password:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TfTUpFirm</name>
    <message>
        <source>Update Firmware ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IP address:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Find &amp;Device ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ROM file:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Browse ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>COB file:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Web destination:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Update</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select ROM file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ROM files (*.rom)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select COB file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>COB files (*.cob)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> Updating firmware...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> Updating web pages...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> Please wait...</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TfWebSetDlg</name>
    <message>
        <source>Information</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Web interface address: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Adjust via web</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Network settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Calibrate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close this window</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TfXPortIPChangeGUI</name>
    <message>
        <source>Change IP address</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IP address:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MAC address:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DHCP</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set IP address to ARP table only</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Change</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TfXPortSearchGUI</name>
    <message>
        <source>Find device</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IP address</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MAC address</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Firmware</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Device type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Device description</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Adapter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Search</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Help! My device wasn&apos;t found!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Change IP</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Change IP address</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Change</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set IP address to ARP table only</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>WritePreview</name>
    <message>
        <source>Show changes before writing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 will write these changes to the sensor:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>XPortIPChangeTexts</name>
    <message>
        <source>IP address was temporarily assigned to MAC<byte value="xd"/>
To make IP change permanent you must change IP adress in device setup!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Request of IP address change was successfully sent.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IP address change error.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IP address syntax error.<byte value="xd"/>
Write correct IP address, please.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Selected IP address already exists.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MAC address syntax error.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>Sensors Setup Utility</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>uSetRoutines</name>
    <message>
        <source>week</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>weeks</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>day</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>days</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>hour</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>hours</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>minute</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>minutes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>second</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>seconds</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
