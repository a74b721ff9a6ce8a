// ボスを倒したあと
function Ibent_Start() {
	// 戦いのあいだにボスが残した吹き出しを片づけ、番号を 0 から使う
	IbentObjectDeleteAll();
	SetIbentNumber(103);
	ScorePlus();
}

function Ibent(frame, page) {
	if (frame == -1 && page == 0) {
		MyShipMuki(0, 8);
		// ボスのいた場所に光が残る
		SetIbentObject(640, 560, 1, 2, -1);
	}
	return 0;
}

function Ibent_End() {
	PlusTranceCnt();
}
