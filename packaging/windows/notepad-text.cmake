# Writes a UTF-8 text file as Notepad shows it on every Windows version: a byte-order mark
# first and CR LF line ends.
#     cmake -DINPUT=in.txt -DOUTPUT=out.txt -P notepad-text.cmake
file(READ ${INPUT} text)
string(REPLACE "\r\n" "\n" text "${text}")
string(REPLACE "\n" "\r\n" text "${text}")
string(ASCII 239 187 191 byte_order_mark)
file(WRITE ${OUTPUT} "${byte_order_mark}${text}")
