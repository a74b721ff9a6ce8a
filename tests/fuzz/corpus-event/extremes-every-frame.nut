function Ibent(frame, page) {
    SetTranceCnt(2147483647); PlusTranceCnt();
    for (local i = 0; i < 100; i++) ScorePlus();
    MyShipMoveSet(0, 1e30, -1e30, 1); MyShipMoveRun(0);
    BossMoveSet(0, 5.0, 5.0, 0); BossMoveRun(0);
    WindowMoveSet(1e9, -1e9, 2147483647); WindowMoverun();
    SetIbentObject(100.0, 100.0, 2147483647, -1, 99);
    SelectIbentObject(-1, 0.0, 0.0, 0, 0, 0, 0.0, 0.0);
    IbentObjectSet(0, 1.0, 1.0, -5); IbentObjectMuki(0, 1000); IbentObjectrun();
    IbentObjectDelete(0); IbentObjectDelete(-1); IbentObjectDelete(1000);
    MyShipMuki(0, 32767); MyShipAlpha(-1); MyShipZeroSet(0, -2147483647, 2147483647);
    return page + 1;
}
function Ibent_End() { IbentObjectDeleteAll(); WindowZeroSet(0, 0); }
