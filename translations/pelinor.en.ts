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
</TS>
