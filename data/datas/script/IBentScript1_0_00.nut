// Å‰‚Ì•”‰®FƒJƒƒ‰‚ªã‚ğŒ©‚Ä‚©‚ç–ß‚é
function Ibent_Start() {
	SetIbentNumber(0);
	MyShipMuki(0, 0);
}

function Ibent(frame, page) {
	if (page == 0) {
		if (frame == -1) WindowMoveSet(0, -160, 60);
		WindowMoverun();
	}
	if (page == 1) {
		if (frame == 0) WindowMoveSet(0, 160, 40);
		WindowMoverun();
	}
	return 0;
}

function Ibent_End() {
	PlusTranceCnt();
}
