// A walk-in event: camera pan, an actor, page turns.
local speed = 2.5;
poses <- [0, 1, 2, 3];
function Ibent_Start() { SetUp(); }
function SetUp() { ::started <- true; }
function Ibent(frame, page) {
  switch (page) {
  case 0:
    if (frame == -1) { Native(1, 2.5, true); }
    else if (frame > 30) { Native(frame / 2, speed * frame, false); }
    break;
  case 1:
    for (local i = 0; i < 4; i++) Native(poses[i], i * 0.5, i % 2);
  default:
    return page;
  }
  return 0;
}
