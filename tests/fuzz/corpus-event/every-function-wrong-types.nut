// Every bound function with values of the wrong kind, none, and the extremes.
local odd = [null, "text", 1.5e38, -2147483647 - 1, 2147483647, [], {}, true, function() {}];
function Ibent_Start() {
    foreach (v in odd) {
        ScorePlus(v); BossMuki(v, v); BossMoveRun(v); BossMoveSet(v, v, v, v); BossSet(v, v, v);
        MyShipMuki(v, v); MyShipMoveRun(v); MyShipMoveSet(v, v, v, v); MyShipSet(v, v, v);
        SetIbentNumber(v); SetIbentStatus(v); SetHyoujiStatus(v); SetIbentFlag(v);
        WindowMoveSet(v, v, v); WindowMoverun(); WindowSet(v, v);
        SetTranceCnt(v); PlusTranceCnt(); IbentObjectDelete(v); IbentObjectrun();
        SelectIbentObject(v, v, v, v, v, v, v, v); IbentObjectSet(v, v, v, v); IbentObjectMuki(v, v);
        SetIbentObject(v, v, v, v, v); BossZeroSet(v, v, v); MyShipZeroSet(v, v, v); WindowZeroSet(v, v);
        MyShipAlpha(v);
    }
    GetIbentNumber(); GetIbentStatus(); GetHyoujiStatus(); GetIbentFlag(); GetTranceCnt();
    IbentObjectDeleteAll();
}
