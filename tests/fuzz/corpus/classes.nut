class Vec {
  x = 0; y = 0;
  constructor(a, b) { x = a; y = b; }
  function _add(o) { return Vec(x + o.x, y + o.y); }
  function _cmp(o) { return x - o.x; }
  function _tostring() { return "(" + x + "," + y + ")"; }
  static zero = 0;
}
class Vec3 extends Vec {
  z = 0;
  constructor(a, b, c) { Vec.constructor(a, b); z = c; }
}
local v = Vec(1, 2) + Vec(3, 4);
print(v.tostring() + (v instanceof Vec) + (Vec3(1, 2, 3) < v));
local c = clone v;
foreach (k, val in c) print(k + "=" + val);
