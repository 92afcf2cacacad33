#include "frame/exchange/drawing/Qz3DSFileManage.h"

CQzEtt3DSObject* CQz3DSFileManage::Load3dsFile(CQzEtt3DSObject*, char*, char*, float*, float*, float*, float*,
                                               float*, float*, float*, float*, float*) {
  return nullptr;
}
