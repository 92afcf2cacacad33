// The build order of a style component (stairs, ladders, handrails and the
// other style classes), shared by the style manager's create call and the
// style data centre's rebuild.
#pragma once

class CQzEttComponent;

namespace qz {

// Runs on the component and its model, in this order:
//  1. the model's selection is cleared;
//  2. with clearOld: DeleteChildEtts (1) (each old child its own "delete"
//     undo record, outside the group), DeleteCallList (-1), RefreshAll;
//  3. the history nesting level is raised by one;
//  4. ComposeComponent (1) (the new children with "create" records);
//  5. SetHistoryEnd closes the group of the new children;
//  6. with recreateChildLists: RecreateCallListChilds (-1).
// A component without a model is composed (step 4) alone.
void ComposeStyleComponent(CQzEttComponent* component, int clearOld, int recreateChildLists);

}  // namespace qz
