#include <algorithm>

#include "cocos2d.h"
#include "games/tessarin/HelloWorld_Tessarin.h"
#include "shell/GameRegistry.h"

USING_NS_CC;

namespace {
const float s_lift = 150; // a picked-up piece jumps this far up

/**
 * A careless player: takes a waiting piece (choice) and drags it so that its first hexagon comes over
 * a free cell of the board (target), whether the rest of the piece fits there or not.
 */
bool aimMonkeyDrag(CCNode* layer, float choice, float target, CCPoint& from, CCPoint& to) {
    HelloWorld_Tessarin* game = dynamic_cast<HelloWorld_Tessarin*>(layer);
    if (!game || game->isOver())
        return false;
    const int slot = std::min(2, static_cast<int>(choice * 3));
    std::vector<HexCell> cells;
    for (const HexCell& cell : hexRowOrder()) {
        if (!game->getCellSprite(cell.row, cell.k))
            cells.push_back(cell);
    }
    if (cells.empty())
        cells = hexRowOrder();
    const HexCell cell = cells[std::min(cells.size() - 1, static_cast<size_t>(target * cells.size()))];
    const CCPoint piece = game->getPiece(slot)->getPosition();
    const CCRect reach = game->pieceTouchRect(slot);
    from = ccp(reach.getMidX(), piece.y);
    to = ccpAdd(from, ccpSub(game->getCellCenter(cell.row, cell.k), ccp(piece.x, piece.y + s_lift)));
    return true;
}
} // namespace

void registerTessarin() {
    GameRecord record;
    record.gameId = 36;
    record.name = "hexagon puzzle";
    record.makeScene = [](int gameId, int) { return HelloWorld_Tessarin::scene(gameId); };
    record.designSize = CCSize(750, 1334);
    record.policy = kResolutionFixedWidth;
    record.panelNoteKey = "nowayavailable";
    record.monkeyDrag = &aimMonkeyDrag;
    record.requiredFiles = {"hexbg.png", "hex.png",  "hex1.png", "hex2.png",  "hex3.png",
                            "hex4.png",  "hex5.png", "hex6.png", "num-hd.png"};
    registerGame(record);
}
