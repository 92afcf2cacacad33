// A mesh triangle of three point indexes, for the face tests' meshes.
#pragma once

#include "frame/manager/QzThreeNode.h"

namespace qztest {

inline CQzThreeNode* NewTriangle(int a, int b, int c) {
  auto* t = new CQzThreeNode();
  t->m_nNode1 = a;
  t->m_nNode2 = b;
  t->m_nNode3 = c;
  return t;
}

}  // namespace qztest
