# Writes the starting inputs of the fuzz targets (run from tests/fuzz);
# each is a reply or file as the device or the disk gives it.
import os, struct
def w(target, name, data):
    os.makedirs(target, exist_ok=True)
    open(os.path.join(target, name), 'wb').write(data)
def lrc(b): return (-sum(b)) & 0xFF
def ascii_text(b): return (bytes(b)+bytes([lrc(b)])).hex().upper().encode()
# Modbus ASCII: [which][count] + text
w('mbus_ascii','read2', bytes([0,2]) + ascii_text([1,3,4,0,1,0,2]))
w('mbus_ascii','write', bytes([1,2]) + ascii_text([1,0x10,0,0x10,0,2]))
w('mbus_ascii','single', bytes([2,1]) + ascii_text([1,6,0,0x10,0,2]))
w('mbus_ascii','exception', bytes([0,2]) + ascii_text([1,0x83,2]))
# Modbus TCP: [which][count-1] + MBAP reply
def mbap(pdu, unit=1, tid=1): return struct.pack('>HHHB', tid, 0, len(pdu)+1, unit) + pdu
w('mbus_tcp','read2', bytes([0,1]) + mbap(bytes([3,4,0,1,0,2])))
w('mbus_tcp','write2', bytes([1,1]) + mbap(bytes([0x10,0x10,0,0,2])))
w('mbus_tcp','single', bytes([2,0]) + mbap(bytes([6,0x10,0,0x55,0xAA])))
w('mbus_tcp','exception', bytes([0,1]) + mbap(bytes([0x83,2])))
# Sensor memory: address + segment image
img = bytearray(128)
img[0:4] = bytes([0x41,0x20,0x00,0x00])
w('sensor_memory','flash', bytes([0x10,0x01]) + bytes(img))
w('sensor_memory','eeprom', bytes([0x40,0x7F]) + bytes(img))
w('sensor_memory','ram', bytes([0x00,0x3F]) + bytes(range(128)))
# ADAM: [mode: bit7 checksum, request][address] + reply
def adamck(s): return s + ('%02X' % (sum(s.encode()) & 0xFF))
w('adam','config', bytes([0,1]) + b'!01400600\r')
w('adam','config_ck', bytes([0x80,1]) + (adamck('!01400640')+'\r').encode())
w('adam','ack', bytes([1,1]) + b'!01\r')
w('adam','value', bytes([2,1]) + b'>+025.30\r')
w('adam','fourth', bytes([3,1]) + b'>+0025.3\r')
w('adam','firmware', bytes([4,1]) + b'!01A1.06.B\r')
w('adam','name', bytes([5,1]) + (adamck('!014017')+'\r').encode())
# Arion: [row] + frame
def arck(b): return (0x100 - sum(b)) & 0x7F
def arion(t, data):
    f = bytes([0xC1, t]) + bytes(data)
    return f + bytes([arck(f), 0x80])
w('arion','ping', bytes([1]) + arion(0x20, []))
w('arion','version', bytes([2]) + arion(0x27, [0x12,0x34,0x05,0x01]))
w('arion','name', bytes([3]) + arion(0x29, b'ARQ51\0\0\0'))
w('arion','values', bytes([4]) + arion(0x56, [0x10,0x02, 0x20,0x03, 0x7f,0x3f, 0x40,0x40] + [0]*40))
# Poseidon: [base letter] + reply
w('poseidon','ident', b'A' + b'TA' + b'T3311 1234\r')
w('poseidon','value', b'B' + b'TB' + b'+023.4 C\r')
w('poseidon','co2', b'C' + b'TC' + b'00450 p\r')
w('poseidon','error', b'A' + b'TA' + b'Error\r')
# XPort UDP: [which][index][set] + pieces
def piece(b): return bytes([len(b)]) + bytes(b)
ident = bytes([0,0,0,0xF7]) + bytes(4) + bytes([0x12,0x34]) + bytes(14) + bytes([0,0x20,0x4A,1,2,3])
rec4 = bytes([0,0,0,0xD4]) + bytes(126)
rec0 = bytes([0,0,0,0xD0]) + bytes([192,168,1,10]) + bytes(116)
w('xport_udp','identity', bytes([0,0,0]) + piece(ident))
w('xport_udp','record4', bytes([1,4,0]) + piece(rec4))
w('xport_udp','record0', bytes([1,0,0]) + piece(rec0))
w('xport_udp','write4', bytes([2,4,0]) + piece(bytes([0,0,0,0xB4])))
w('xport_udp','command', bytes([3,1,1]) + piece(bytes([0,0,0,0x91,0])))
w('xport_udp','working', bytes([3,2,1]) + piece(bytes([0,0,0,0x92,0x80])) + piece(bytes([0,0,0,0x92,0])))
w('xport_udp','hex_record', bytes([4,4,0]) + piece(rec4))
w('xport_udp','hex_identity', bytes([5,0,0]) + piece(ident))
w('xport_udp','info', bytes([6,0,0]) + piece(ident))
# XPort records: [0 records | 1 stream] + image
image = bytearray(1024)
image[0:4] = bytes([192,168,1,10])
r4 = 4*128
image[r4+78:r4+82] = bytes([1,6,7,0])
image[r4+82] = 1
image[r4:r4+8] = b'Sensor\0\0'
w('xport_records','family1', bytes([0]) + bytes(image))
image[r4+78] = 11; image[r4+82] = 3
w('xport_records','family11', bytes([0]) + bytes(image))
w('xport_records','stream', bytes([1]) + bytes(image))
# Discovery: pieces of [sender][datagram]
rec4d = bytearray(bytes([0,0,0,0xD4]) + bytes(126))
rec4d[4+77] = ord('A'); rec4d[4+78:4+82] = bytes([1,6,7,0]); rec4d[4+82] = 1; rec4d[4:4+6] = b'Office'
w('discovery','one_module', piece(bytes([5]) + ident))
w('discovery','details', piece(bytes([5]) + ident) + piece(bytes([5]) + bytes(rec4d)))
old = bytearray(rec4d); old[4+78:4+82] = bytes([1,2,0,0])
rec6 = bytes([0,0,0,0xD6]) + bytes(32) + b'Old name' + bytes(126-40)
w('discovery','old_layout', piece(bytes([5]) + ident) + piece(bytes([5]) + bytes(old)) + piece(bytes([5]) + rec6))
w('discovery','two_and_stray', piece(bytes([5]) + ident) + piece(bytes([6]) + ident[:20]) + piece(bytes([9]) + bytes(rec4d)) + piece(bytes([5]) + bytes(rec4d)))
# Backup files: blocks of header + data
def block(btype, data, version=0, dev=0x0011):
    return bytes([0,0xFF,version]) + struct.pack('>HHI', dev, btype, len(data)) + bytes(5) + data
note = block(0xF000, b'First backup')
flash = block(2, bytes(256), version=1)
w('backup_file','note_flash', note + flash)
w('backup_file','note_only', note)
w('backup_file','xport', note + block(0x10, bytes(1024), dev=0xFFFF))
w('backup_file','truncated', note + flash[:40])
# Flash image: [scramble] + 31208 bytes
w('flash_image','plain', bytes([0]) + bytes(31208))
fb = bytearray(31208)
fb[0:2] = b'\xff\xff'
w('flash_image','scrambled', bytes([1]) + bytes(fb))
# Firmware header
rom = bytearray(64); rom[4:6] = b'X5'; rom[16:23] = b'6.7.0.2'
w('rom_header','firmware', bytes(rom))
w('rom_header','short', bytes(rom[:20]))
# Branding INI
w('branding_ini','labels', b'[label]\r\ncompany=Arvel, Inc.\r\ncompanylong="Arvel Loggers"\r\nappname=Pelinor\r\nappnamelong=Pelinor setup\r\n[splash]\r\n1=Line one\r\n2=Line two\r\n')
w('branding_ini','discovery', b'[GlobalTypes]\nLan=My adapter\nSensor10A=Q0165\n[Connection]\nReadTimeout=99999\nAdapters=127.0.0.1, 127.0.0.2\nBroadcast=127.255.255.255\nUdpPort=30718\n')
w('branding_ini','latin1', b'; comment\n[label]\ncompany=Firma \xe8\n appname = "..\\x" \n[label]\nappname=second\n')
# Modbus RTU: [which][count-1] + frame with its CRC
def crc16(b):
    crc = 0xFFFF
    for x in b:
        crc ^= x
        for _ in range(8):
            crc = (crc >> 1) ^ 0xA001 if crc & 1 else crc >> 1
    return bytes(b) + struct.pack('<H', crc)
w('mbus_rtu','read2', bytes([0,1]) + crc16([1,3,4,0,1,0,2]))
w('mbus_rtu','write2', bytes([1,1]) + crc16([1,0x10,0x10,0,0,2]))
w('mbus_rtu','single', bytes([2,0]) + crc16([1,6,0x10,0,0x55,0xAA]))
w('mbus_rtu','exception', bytes([0,1]) + crc16([1,0x83,2]))
# Telnet setup menu: [action][flags] + the module's text in pieces
banner = b'Press Enter for Setup Mode \n\r\0'
menu = b'\r\nChange Setup:\r\n  0 Server\r\n  7 Defaults\r\n  8 Exit without save\r\n  9 Save and exit\r\nYour choice ? '
stored = b'\r\nParameters stored ...\n\r\0'
left = b'\r\nExiting without save !\n\r\0'
def talk(action, flags, *texts): return bytes([action, flags]) + b''.join(piece(t) for t in texts)
w('telnet_menu','factory_reset', talk(0, 2, b'*** Lantronix\r\n' + banner, menu, menu, stored))
w('telnet_menu','factory_reset_password', talk(0, 6, b'Password :', menu, menu, stored))
w('telnet_menu','trap', talk(1, 2, banner, menu, b'Trap IP address 1: ', b'Trap IP address 2: ', b'Trap IP address 3: ',
                             b'Send test trap? ', b'SOAP enable  (N) ? ', menu, left))
w('telnet_menu','email', talk(2, 10, banner, menu, b'Default mailfrom adress (Y) ', b'E-mail address of receiver1: ',
                              b'E-mail address of receiver2: ', b'E-mail address of receiver3: ', b'Send test e-mail? ',
                              b'SysLog enable  (N) ? ', menu, left))
w('telnet_menu','syslog', talk(3, 2, banner, menu, b'E-mail address of receiver1: ', b'E-mail address of receiver2: ',
                               b'E-mail address of receiver3: ', b'Send test e-mail? ', b'SysLog enable  (N) ? ', menu, left))
w('telnet_menu','probes', talk(4, 2, banner, menu, b'Channel 1 enabled:  (Y) ', b'Channel 2 enabled:  (Y) ',
                               b'Connect the channel 1 probe and press enter',
                               b'\r\nROM code: 28 AA BB CC DD EE FF 01\r\nAdd the channel 2 probe and press enter',
                               b'\r\nROM code: 00 00 00 00 00 00 00 00\0\r\n' + menu, left))
w('telnet_menu','coalesced', talk(0, 2, banner + menu, menu + stored))
w('telnet_menu','silent', talk(1, 0, banner, menu, b'Trap IP address 1: '))
w('telnet_menu','refused', talk(0, 1))
# Audit trail: lines as the program writes them, a torn last line, lines of
# other programs and hostile JSON
rec = (b'{"command":"Save Changes","fields":[{"field":"Baud rate","new":"19200","old":"9600"},'
       b'{"field":"Password","new":"***","old":"***","secret":true}],"host":"bench","result":{"kind":"written"},'
       b'"serial":"Q0113-000123","time":"2026-12-13T20:15:03.250+01:00","user":"lab","version":"1.0.0"}')
failed = (b'{"command":"Restore","fields":[],"host":"bench","result":{"kind":"failed","message":"No answer from the sensor.",'
          b'"written":["Flash 1"]},"serial":"Q0113-000123","time":"2026-12-13T20:16:00.000Z","user":"lab","version":"1.0.0"}')
w('audit_lines','written', rec + b'\n' + failed + b'\n')
w('audit_lines','torn', rec + b'\n' + failed[:70])
w('audit_lines','torn_then_more', rec[:90] + b'\n' + failed + b'\n\n  \r\n')
w('audit_lines','hostile', b'{"command":"\\u0000\\ud800x","time":"2026-12-13T20:16:00Z","fields":[1,[],{"field":{}}],'
                           b'"result":{"kind":7,"written":"x"}}\n[[[[[[[[1]]]]]]]]\n{"time":"9999-99-99"}\n'
                           b'{"command":"IP change","time":"2026-12-13T20:16:00.9999+14:00","serial":"../../etc"}\n')
w('audit_lines','texts', b'Q0113-000123\0Save Changes\0lab\0bench\x00001.0.0\0\x02\0No answer\0Flash 1\0Baud rate\x009600\x0019200\0*Password\0a\0b\0Name\0\xc3\xa9\xe2\x82\xac\0\xed\xa0\x80"\\\n\x7f')
