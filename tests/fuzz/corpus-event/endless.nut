function Ibent_Start() { local n = 0; while (true) { n++; } }
