function f(a, b = 2, ...) {
  local s = a + b;
  for (local i = 0; i < vargc; i++) s += vargv[i];
  return s;
}
try { f(); } catch (e) { print(e); }
try { throw { code = 1 }; } catch (e) { print(e.code); }
try { local x = [1][3]; } catch (e) { print(e); }
try { 1 % 0; } catch (e) { print(e); }
function r(n) { return r(n + 1); }
try { r(0); } catch (e) { print(e); }
local x = 5;
local g = function() : (x) { return x * f(1, 2, 3, 4); };
print(g() + typeof g + (g.bindenv({}))());
