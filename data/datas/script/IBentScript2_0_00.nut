// 最初の部屋：カメラが上を見てから戻る
function Ibent_Start() {
	SetIbentNumber(0);
	MyShipMuki(0, 0);
}

function Ibent(frame, page) {
	if (page == 0) {
		if (frame == -1) {
			// 画面が動く間も、主人公は部屋の同じ場所に立ったまま
			WindowMoveSet(0, -96, 60);
			MyShipMoveSet(0, 0, 96, 60);
		}
		WindowMoverun();
		MyShipMoveRun(0);
	}
	if (page == 1) {
		if (frame == 0) {
			WindowMoveSet(0, 96, 40);
			MyShipMoveSet(0, 0, -96, 40);
		}
		WindowMoverun();
		MyShipMoveRun(0);
	}
	return 0;
}

function Ibent_End() {
	PlusTranceCnt();
}
