local s = "Hello, \x41\t\"world\"\n";
local v = @"verbatim ""quoted""
line";
print(s.len() + s.slice(1, -2) + s.find("world") + s.toupper() + v.tolower());
print("12".tointeger() + "1.5".tofloat() + (65).tochar() + 'a' + 0x7fffffff + 017);
print(1.5e3 + 7 / 2 + 7.0 / 2 + (-7 % 3) + (1 << 35) + (-1 >>> 1) + ~5);
const K = 10;
enum E { A, B = 5, C }
print(K + E.C);
