local n = 0;
while (n < 10) { n++; if (n == 5) continue; }
do { n--; } while (n > 3)
for (local i = 0, j = 9; i < j; i++, j--) { if (i == 3) break; n += i * j; }
foreach (i, ch in "abc") n += ch;
local t = { x = 1, y = 2 };
foreach (k, v in t) n += v;
switch (n) { case 1: n = 0; case 2: n = 1; break; default: n = -n; }
::total <- n;
print(::total);
