// The grid in the views: display lists, the three drawings with their label
// circles and texts, and the snap points of the view drawn last.
#include <algorithm>
#include <functional>

#include "frame/auxiliary/GridViewState.h"
#include "frame/auxiliary/QzEttGridInfo.h"
#include "frame/entity/CompileListAlways.h"
#include "frame/manager/QzEttManage.h"
#include "frame/member/QzGeoCurve.h"
#include "geometry/PlanLines.h"
#include "platform/gl/OpenGL.h"
#include "platform/gl/VertexRun.h"

namespace {

const GLint kStippleFactor = 2;
// OpenGL uses the low bit first and stretches each bit by the factor, so with factor 2 a line
// shows 8 pixels off, 8 on, and so on.
const GLushort kStipplePattern = 0xF0F0;
const double kCrossLabelOffset = 0.1;
const double kElevationTextTilt = 90.0;

// Also refuses -1, the index of a view that stands at a section value instead of on a level or
// line.
bool Inside(LONG index, INT_PTR count) { return index >= 0 && index < count; }

// The dashed grid lines: pushes the enable and line state, draws the
// vertices that lines gives in one GL_LINES batch in the current colour and
// brings the stipple back as it was. The attributes stay pushed until
// PopLineStyle, after the circles and labels.
void DrawDashedLines(const std::function<void(const std::function<void(const CVector&)>&)>& lines) {
  // Needs exactly one PopLineStyle after it on each path, or the attribute stack grows with every
  // drawing.
  glPushAttrib(GL_ENABLE_BIT | GL_LINE_BIT);
  glDisable(GL_LINE_SMOOTH);
  GLint pattern = 0;
  GLint factor = 0;
  // Queries run at once even while a display list is being compiled, so the list keeps the pattern
  // and factor that were current at compile time.
  glGetIntegerv(GL_LINE_STIPPLE_PATTERN, &pattern);
  glGetIntegerv(GL_LINE_STIPPLE_REPEAT, &factor);
  glEnable(GL_LINE_STIPPLE);
  glLineStipple(kStippleFactor, kStipplePattern);
  glLineWidth(1.0f);
  glBegin(GL_LINES);
  lines([](const CVector& v) { glVertex3d(v.x, v.y, v.z); });
  qz::gl::EndPrimitiveAndRun();
  // Must follow the end of the primitive, as OpenGL refuses this call between glBegin and glEnd.
  // Stippling itself stays enabled until the pop, so the circles drawn next would be dashed too if
  // the grid's pattern remained set.
  glLineStipple(factor, static_cast<GLushort>(pattern));
}

void PopLineStyle() { glPopAttrib(); }

}  // namespace

// Subtracted from the vertices when they are issued, so a compiled list has the centre of that
// moment built in.
CVector CQzEttGridInfo::Centre() const { return m_pManage != nullptr ? m_pManage->GetcbCenterVector(-1) : CVector(); }

CVector CQzEttGridInfo::ViewDirection(const CVector& v) const {
  return m_pManage != nullptr ? m_pManage->ChangeUCSApplyPosition(v, 1, 0, -1) : v;
}

BOOL CQzEttGridInfo::ExcuteCallList(CALL_LIST_TYPE type, UINT, LONG view) {
  // A negative view stands for the current one. The range test below comes before m_View is
  // indexed; a view outside it skips the depth test and goes on.
  const LONG v = (view < 0 && m_pManage != nullptr) ? m_pManage->m_nCurView : view;
  if (m_pManage != nullptr && v >= 0 && v < CQzEttManage::VIEW_COUNT) {
    const QZ_3DVIEW_OPTION& record = m_pManage->m_View[v];
    if (!IsInDepthBand(v, record.m_nDepthParam1, static_cast<DWORD>(record.m_nDepthParam2))) return FALSE;
  }
  if (type == CALL_LIST_FACE) {
    if (m_pManage != nullptr && m_pManage->IsDrawDirect()) {
      DrawGrid();
    } else {
      CompileList(type, v);
    }
  } else if (type == CALL_LIST_LINE) {
    // Line lists are compiled even while the model draws directly. Other types fall through, draw
    // nothing and still return TRUE.
    CompileList(type, v);
  }
  return TRUE;
}

void CQzEttGridInfo::CompileList(CALL_LIST_TYPE type, LONG view) {
  // The snap points and m_bDrawn3D are set inside DrawGrid, so they change when this function runs
  // and not when a finished list is replayed.
  qz::CompileListAlways(*this, type, view, [this] { DrawGrid(); });
}

void CQzEttGridInfo::DrawGrid() {
  m_bDrawn3D = 0;
  const qz::GridViewState view = qz::GridViewState::Current(m_pManage);
  // The shorter of starts and ends, so an index that passes Inside can be used on both lists.
  const INT_PTR nx = std::min(m_arrXLineStart.GetSize(), m_arrXLineEnd.GetSize());
  const INT_PTR ny = std::min(m_arrYLineStart.GetSize(), m_arrYLineEnd.GetSize());
  // An index the grid has no level or line for draws nothing.
  if (view.kind == qz::GridViewState::kindPlan && view.index != -1) {
    if (Inside(view.index, m_arrLevel.GetSize())) DrawGridPlan(view.index);
  } else if (view.kind == qz::GridViewState::kindElevation && view.side == 0 && view.index != -1) {
    if (Inside(view.index, ny)) DrawGridXZ(view.index);
  } else if (view.kind == qz::GridViewState::kindElevation && view.index != -1) {
    if (Inside(view.index, nx)) DrawGridYZ(view.index);
  } else if (view.kind == qz::GridViewState::kind3D) {
    // Level 0 lies at the base, so the lift in DrawGridPlan is zero and the 3D view shows the grid
    // lying on its base level. This also works without levels, as both values are then 0.
    DrawGridPlan(0);
    m_bDrawn3D = 1;
  }
  // Runs even when nothing was drawn, so that snap points of the previously drawn view do not
  // linger.
  SetCrossPoint();
}

void CQzEttGridInfo::DrawGridPlan(LONG index) {
  const CVector c = Centre();
  const CVector dx = GetDirectionX();
  const CVector dy = GetDirectionY();
  const CVector dz = GetDirectionZ();
  const double e = m_dExtension;
  const double r = m_dCircleRadius;
  // The stored line ends lie at the base level, so only the difference is added: default level 1
  // lifts them by 0.9 m.
  const CVector up = dz * (Level(index) - BaseLevel());
  const INT_PTR nx = std::min(m_arrXLineStart.GetSize(), m_arrXLineEnd.GetSize());
  const INT_PTR ny = std::min(m_arrYLineStart.GetSize(), m_arrYLineEnd.GetSize());
  auto xs = [&](INT_PTR i) { return m_arrXLineStart.GetAt(i); };
  auto xe = [&](INT_PTR i) { return m_arrXLineEnd.GetAt(i); };
  auto ys = [&](INT_PTR j) { return m_arrYLineStart.GetAt(j); };
  auto ye = [&](INT_PTR j) { return m_arrYLineEnd.GetAt(j); };

  DrawDashedLines([&](const std::function<void(const CVector&)>& vertex) {
    for (INT_PTR i = 0; i < nx; ++i) {
      vertex(xs(i) - dy * e + up - c);
      vertex(xe(i) + dy * e + up - c);
    }
    for (INT_PTR j = 0; j < ny; ++j) {
      vertex(ys(j) - dx * e + up - c);
      vertex(ye(j) + dx * e + up - c);
    }
  });

  const CVector normal = ViewDirection(CVector(0.0, 0.0, 1.0));
  auto label = [&](const CVector& centre, const CString& text, const CVector& colour) {
    // The circle takes its centre in model coordinates because DrawTextCircle hands the view
    // centre on separately; the text needs it already subtracted.
    DrawTextCircle(centre, normal, dx);
    if (m_pManage != nullptr) {
      m_pManage->OutVectorText(centre - c, dx, normal, text, r, 1.0, 1, 2, 0.0, 0, colour, 1, 0.0);
    }
  };
  // Lines beyond the last label are drawn without circle or text, and surplus labels are ignored.
  const INT_PTR labelsX = std::min<INT_PTR>(nx, m_arrLabel[0].GetSize());
  const INT_PTR labelsY = std::min<INT_PTR>(ny, m_arrLabel[1].GetSize());
  for (INT_PTR i = 0; i < labelsX; ++i) {
    // The circle's centre lies one radius beyond the line's end, so the line just touches the
    // circle: 2 + 0.3 = 2.3 m out with the defaults.
    label(xs(i) - dy * (e + r) + up, m_arrLabel[0].GetAt(i), m_vecLabelColor1);
    label(xe(i) + dy * (e + r) + up, m_arrLabel[0].GetAt(i), m_vecLabelColor1);
  }
  for (INT_PTR j = 0; j < labelsY; ++j) {
    label(ye(j) + dx * (e + r) + up, m_arrLabel[1].GetAt(j), m_vecLabelColor2);
    label(ys(j) - dx * (e + r) + up, m_arrLabel[1].GetAt(j), m_vecLabelColor2);
  }
  if (m_pManage != nullptr) {
    for (INT_PTR j = 0; j < labelsY; ++j) {
      const double s = (ys(j) - ys(0)).GetLength();
      for (INT_PTR i = 0; i < labelsX; ++i) {
        const CString text = m_arrLabel[0].GetAt(i) + " " + m_arrLabel[1].GetAt(j);
        const CVector at = xs(i) + dy * s + up + dy * kCrossLabelOffset;
        m_pManage->OutVectorText(at - c, dx, CVector(0.0, 0.0, 1.0), text, m_dCrossTextHeight, 1.0, 1, 1, 0.0, 0,
                                 CVector(1.0, 0.0, 0.0), 1, 0.0);
      }
    }
  }
  // Comes after the labels, since the circles rely on the line state that is still pushed.
  PopLineStyle();
}

void CQzEttGridInfo::DrawGridXZ(LONG index) {
  const CVector ysm = m_arrYLineStart.GetAt(index);
  const CVector across = GetDirectionY() * (ysm - m_arrYLineStart.GetAt(0)).GetLength();
  DrawGridElevation(m_arrXLineStart, m_arrLabel[0], ysm, m_arrYLineEnd.GetAt(index), across, GetDirectionX(),
                    CVector(0.0, 1.0, 0.0));
}

void CQzEttGridInfo::DrawGridYZ(LONG index) {
  const CVector xsm = m_arrXLineStart.GetAt(index);
  const CVector across = GetDirectionX() * (xsm - m_arrXLineStart.GetAt(0)).GetLength();
  DrawGridElevation(m_arrYLineStart, m_arrLabel[1], xsm, m_arrXLineEnd.GetAt(index), across, GetDirectionY(),
                    CVector(1.0, 0.0, 0.0));
}

void CQzEttGridInfo::DrawGridElevation(const CVectorArray& lines, const CStringArray& labels, const CVector& from,
                                       const CVector& to, const CVector& across, const CVector& along,
                                       const CVector& axis) {
  const CVector c = Centre();
  const CVector dz = GetDirectionZ();
  const double e = m_dExtension;
  const double r = m_dCircleRadius;
  const double height = LastLevel() - BaseLevel();
  const INT_PTR n = lines.GetSize();
  // Height of level k above the base, because the points it is added to already carry the base
  // level in their z.
  auto hk = [&](INT_PTR k) { return dz * (Level(k) - BaseLevel()); };

  DrawDashedLines([&](const std::function<void(const CVector&)>& vertex) {
    for (INT_PTR i = 0; i < n; ++i) {
      // An upright passes the first and last level by the extension: with the defaults, levels 0.1
      // and 1.0 give a line from z = -1.9 to z = 3.0.
      vertex(lines.GetAt(i) + across - dz * e - c);
      vertex(lines.GetAt(i) + across + dz * (height + e) - c);
    }
    for (INT_PTR k = 0; k < m_arrLevel.GetSize(); ++k) {
      // A level line follows the viewed grid line from its start to its end, lifted to level k and
      // lengthened on both sides.
      vertex(from + hk(k) - along * e - c);
      vertex(to + hk(k) + along * e - c);
    }
  });

  const CVector normal = ViewDirection(axis);
  const CVector up = ViewDirection(CVector(0.0, 0.0, 1.0));
  auto label = [&](const CVector& centre, const CString& text, const CVector& colour) {
    DrawTextCircle(centre, normal, along);
    if (m_pManage != nullptr) {
      // Unlike in plan, the text gets the turned vertical in place of the circle's normal,
      // together with the tilt.
      m_pManage->OutVectorText(centre - c, along, up, text, r, 1.0, 1, 2, 0.0, 0, colour, 1, kElevationTextTilt);
    }
  };
  for (INT_PTR i = 0; i < std::min<INT_PTR>(n, labels.GetSize()); ++i) {
    // The same label goes below and above the upright, each circle one radius beyond the line's
    // end.
    label(lines.GetAt(i) + across - dz * (r + e), labels.GetAt(i), m_vecLabelColor1);
    label(lines.GetAt(i) + across + dz * (height + r + e), labels.GetAt(i), m_vecLabelColor1);
  }
  // Level labels go by text order like the levels themselves, so the first label belongs to the
  // base level.
  for (INT_PTR k = 0; k < std::min<INT_PTR>(m_arrLevel.GetSize(), m_arrLabel[2].GetSize()); ++k) {
    label(from + hk(k) - along * (r + e), m_arrLabel[2].GetAt(k), m_vecLabelColor2);
    label(to + hk(k) + along * (r + e), m_arrLabel[2].GetAt(k), m_vecLabelColor2);
  }
  PopLineStyle();
}

void CQzEttGridInfo::DrawTextCircle(CVector centre, CVector normal, CVector direction) {
  const double r = m_dCircleRadius;
  // A push of its own, nested in the one the grid lines hold open, so the width set here does not
  // reach the caller. Colour is not among the saved attributes, which is why the dashed lines have
  // to be drawn before the first circle to get the caller's colour.
  glPushAttrib(GL_ENABLE_BIT | GL_LINE_BIT);
  glDisable(GL_LINE_SMOOTH);
  glLineWidth(1.0f);
  glSetColorQz(GetDrawColor());
  // Two half circles close the ring, the second running back from the end of the first. Their ends
  // lie opposite each other through the centre and so do not fix a plane; the normal does.
  const CQzGeoCurve first(centre - direction * r, centre + direction * r, centre, normal);
  const CQzGeoCurve second(centre + direction * r, centre - direction * r, centre, normal);
  const CVector c = Centre();
  first.DrawEdgeOne(c, 1.0);
  second.DrawEdgeOne(c, 1.0);
  glPopAttrib();
}

void CQzEttGridInfo::SetCrossPoint() {
  m_arrCrossPoint.RemoveAll();
  const INT_PTR nx = std::min(m_arrXLineStart.GetSize(), m_arrXLineEnd.GetSize());
  const INT_PTR ny = std::min(m_arrYLineStart.GetSize(), m_arrYLineEnd.GetSize());
  if (nx == 0) return;
  const qz::GridViewState view = qz::GridViewState::Current(m_pManage);
  const CVector dx = GetDirectionX();
  const CVector dy = GetDirectionY();

  // The grid lines, then three quarter lines in every gap.
  CVectorArray xs, xe, ys, ye;
  for (INT_PTR i = 0; i < nx; ++i) {
    xs.Add(m_arrXLineStart.GetAt(i));
    xe.Add(m_arrXLineEnd.GetAt(i));
  }
  for (INT_PTR j = 0; j < ny; ++j) {
    ys.Add(m_arrYLineStart.GetAt(j));
    ye.Add(m_arrYLineEnd.GetAt(j));
  }
  // The argument n is the count before any line is added, so the new lines, appended behind the
  // old ones, are not divided again. That turns n lines into 4n - 3, 41 for the default 11.
  auto quarters = [](CVectorArray& starts, CVectorArray& ends, INT_PTR n, const CVector& d) {
    for (INT_PTR i = 0; i + 1 < n; ++i) {
      // Each gap is measured for itself, so uneven spacings work: a 6 m gap gets lines at 1.5, 3
      // and 4.5 m.
      const double g = (starts.GetAt(i + 1) - starts.GetAt(i)).GetLength() / 4.0;
      const CVector s = starts.GetAt(i);
      const CVector e = ends.GetAt(i);
      for (int q = 1; q <= 3; ++q) {
        starts.Add(s + d * (g * q));
        ends.Add(e + d * (g * q));
      }
    }
  };
  quarters(xs, xe, nx, dx);
  quarters(ys, ye, ny, dy);

  auto crossings = [&](double z) {
    for (INT_PTR a = 0; a < xs.GetSize(); ++a) {
      const CVector s = xs.GetAt(a), e = xe.GetAt(a);
      for (INT_PTR b = 0; b < ys.GetSize(); ++b) {
        const CVector t = ys.GetAt(b), u = ye.GetAt(b);
        CDPoint cross;
        // Crossings are sought in plan only, and the height is set afterwards. Segments that do
        // not meet add nothing; the default grid can give up to 41 × 41 = 1681 points.
        if (GetCrossSegToSeg(CDPoint(s.x, s.y), CDPoint(e.x, e.y), CDPoint(t.x, t.y), CDPoint(u.x, u.y), &cross)) {
          m_arrCrossPoint.Add(CVector(cross.x, cross.y, z));
        }
      }
    }
  };
  auto uprights = [&](const CVectorArray& feet, const CVector& shift) {
    for (INT_PTR a = 0; a < feet.GetSize(); ++a) {
      const CVector p = feet.GetAt(a);
      // One point per foot and level, with the level as absolute z and the foot's own z ignored:
      // 41 feet and 2 levels make 82 points.
      for (INT_PTR k = 0; k < m_arrLevel.GetSize(); ++k) m_arrCrossPoint.Add(CVector(p.x, p.y, Level(k)) + shift);
    }
  };

  if (view.kind == qz::GridViewState::kind3D) {
    crossings(m_arrXLineStart.GetAt(0).z);
  } else if (view.kind == qz::GridViewState::kindPlan) {
    if (view.index == -1) {
      crossings(view.section);
    } else if (Inside(view.index, m_arrLevel.GetSize())) {
      crossings(Level(view.index));
    }
  } else if (view.kind == qz::GridViewState::kindElevation && view.side == 0) {
    if (view.index == -1) {
      uprights(xs, CVector());
    } else if (Inside(view.index, ny)) {
      // The same shift as in DrawGridXZ, so the snap points lie on the uprights that are drawn.
      uprights(xs, dy * (m_arrYLineStart.GetAt(view.index) - m_arrYLineStart.GetAt(0)).GetLength());
    }
  } else if (view.kind == qz::GridViewState::kindElevation && view.side == 1) {
    if (view.index == -1) {
      uprights(ys, CVector());
    } else if (Inside(view.index, nx)) {
      uprights(ys, dx * (m_arrXLineStart.GetAt(view.index) - m_arrXLineStart.GetAt(0)).GetLength());
    }
  }
}

BOOL CQzEttGridInfo::GetOsnapCrossPoint(CQzEntityObj*, CVector pick, CVector& out, int& first) {
  if (m_arrCrossPoint.GetSize() == 0 || m_pManage == nullptr) return FALSE;
  const CVector c = Centre();
  // A point as the screen shows it: to window pixels and back at depth 0.
  auto onScreen = [&](const CVector& p) { return m_pManage->ClientToExt(m_pManage->ExtToClient(p, -1), 0, -1); };
  BOOL found = FALSE;
  for (INT_PTR i = 0; i < m_arrCrossPoint.GetSize(); ++i) {
    const CVector q = m_arrCrossPoint.GetAt(i) - c;
    const CVector qs = onScreen(q);
    // Computed anew in each pass because out may have been replaced. On entry with first at zero,
    // out holds the best point found so far, also relative to the view's centre, and is kept
    // unless a cross point lies nearer.
    const CVector rs = onScreen(out);
    // With first set, out holds no usable point yet, so the first cross point is taken whatever
    // its distance, and clearing the flag makes later ones compete with it.
    if (first != 0) {
      out = q;
      first = 0;
      found = TRUE;
    }
    // Strictly greater, so an equal distance changes nothing: of points 3, 2 and 2 pixels away the
    // second stays.
    if ((rs - pick).GetLength() > (qs - pick).GetLength()) {
      out = q;
      found = TRUE;
    }
  }
  // FALSE also when there are cross points but none lies nearer than the point passed in, which is
  // then unchanged.
  return found;
}
