#pragma once

namespace orvane {

class SceneObject;
class World;
struct IntVariable;

// The quantity row, filling parent: x1, x10, x100 and Max buttons under a
// PurchaseCountSelector that keeps the chosen amount in purchaseCount (999 for Max), which
// must outlive the row. Returns the row.
SceneObject* BuildQuantityRow(World& world, SceneObject* parent, IntVariable& purchaseCount);

}  // namespace orvane
