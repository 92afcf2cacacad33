// CQzMeshMaterial: the material of a scene mesh, four RGBA colours and the
// shininess. Drawing does not use it; only the diffuse colour is ever set.
#pragma once

class CQzMeshMaterial {
 public:
  CQzMeshMaterial() { SetDefault(); }

  void SetDefault() {
    SetAmbient(0.0f, 0.33f, 0.5f, 1.0f);
    SetDiffuse(0.5f, 0.5f, 0.5f, 1.0f);
    SetSpecular(1.0f, 1.0f, 1.0f, 1.0f);
    SetShininess(84.0f);
    SetEmission(0.0f, 0.0f, 0.0f, 1.0f);
  }
  void SetAmbient(float r, float g, float b, float a) { Set(m_fAmbient, r, g, b, a); }
  void SetDiffuse(float r, float g, float b, float a) { Set(m_fDiffuse, r, g, b, a); }
  void SetSpecular(float r, float g, float b, float a) { Set(m_fSpecular, r, g, b, a); }
  void SetShininess(float s) { m_fShininess = s; }
  void SetEmission(float r, float g, float b, float a) { Set(m_fEmission, r, g, b, a); }

  float m_fAmbient[4];
  float m_fDiffuse[4];
  float m_fSpecular[4];
  float m_fShininess;
  float m_fEmission[4];

 private:
  static void Set(float* c, float r, float g, float b, float a) {
    c[0] = r;
    c[1] = g;
    c[2] = b;
    c[3] = a;
  }
};
