// ƒ{ƒX‚ð“|‚µ‚½‚ ‚Æ
function Ibent_Start() {
	SetIbentNumber(102);
	ScorePlus();
}

function Ibent(frame, page) {
	if (frame == -1) MyShipMuki(0, 8);
	return 0;
}

function Ibent_End() {
	PlusTranceCnt();
}
