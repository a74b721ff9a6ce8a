// ボス部屋：ボスが歩み出て、会話のあと戦いが始まる
function Ibent_Start() {
	SetIbentNumber(3);
	MyShipMuki(0, 0);
}

function Ibent(frame, page) {
	if (page == 0) {
		if (frame == -1) {
			WindowMoveSet(0, 96, 50);
			MyShipMoveSet(0, 0, -96, 50);
		}
		WindowMoverun();
		MyShipMoveRun(0);
	}
	if (page == 1) {
		if (frame == 0) {
			BossMoveSet(0, 0, 48, 40);
			SetIbentStatus(false);
		}
		if (frame < 40) BossMoveRun(0);
		if (frame == 40) {
			SetIbentStatus(true);
			// 立ち止まったボスの頭上に「！」
			SelectIbentObject(0, 640, 624, 2, 600, 0, 1.0, 0.0);
		}
		BossMuki(0, 0);
		IbentObjectrun();
	}
	return 0;
}

function Ibent_End() {
	PlusTranceCnt();
}
