// 最初の部屋：案内役が歩いてきて、こちらに気づく
function Ibent_Start() {
	SetIbentNumber(0);
	MyShipMuki(0, 0);
}

function Ibent(frame, page) {
	if (page == 0) {
		if (frame == -1) {
			// 画面が上を向き、主人公は部屋の同じ場所に立ったまま
			WindowMoveSet(0, -96, 60);
			MyShipMoveSet(0, 0, 96, 60);
			// 横から歩いてくる（歩くあいだはページを送れない）
			SetIbentObject(904, 560, 0, 21, 24);
			IbentObjectSet(0, -160, 0, 60);
			SetIbentStatus(false);
		}
		if (frame < 60) IbentObjectMuki(0, 24 + (frame / 6) % 4);
		if (frame == 60) {
			// こちらを向いて立ち止まる
			IbentObjectMuki(0, -1);
			SetIbentStatus(true);
		}
		if (frame == 70) SelectIbentObject(0, 744, 572, 2, 600, 0, 1.0, 0.0);
		WindowMoverun();
		MyShipMoveRun(0);
		IbentObjectrun();
	}
	if (page == 1) {
		if (frame == 0) {
			WindowMoveSet(0, 96, 40);
			MyShipMoveSet(0, 0, -96, 40);
			// 吹き出しを替える
			IbentObjectDelete(1);
			SelectIbentObject(0, 744, 572, 3, 600, 0, 1.0, 0.0);
		}
		if (frame == 60) {
			// 奥へ歩いていく
			IbentObjectDelete(1);
			IbentObjectSet(0, 0, -240, 80);
		}
		if (frame >= 60 && frame < 140) IbentObjectMuki(0, 0 + (frame / 6) % 4);
		WindowMoverun();
		MyShipMoveRun(0);
		IbentObjectrun();
	}
	return 0;
}

function Ibent_End() {
	PlusTranceCnt();
}
