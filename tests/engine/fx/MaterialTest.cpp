/*
 * Checks the named properties of a material, how renderers share or copy one, and how a mesh notes
 * its changed vertices. A property can be reached by its name or by a number obtained from that
 * name. Renderers given the same material see each other's changes until one asks for its own copy
 * through material().
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.hpp"
#include "engine/fx/Material.hpp"
#include "engine/fx/MeshRenderer.hpp"

using namespace engine;

TEST(MaterialTest, NamedPropertiesAreFoundByNameAndById) {
  Material m("Belt");
  const int scroll = Material::PropertyToID("_BaseMap_SC");
  m.SetVector(scroll, Vector4(0.0f, 2.0f, 0.0f, 0.0f));
  EXPECT_EQ(m.GetVector("_BaseMap_SC"), Vector4(0.0f, 2.0f, 0.0f, 0.0f));
  m.SetVector("_BaseMap_SC", Vector4(0.0f));  // same slot, whichever way it was set
  EXPECT_EQ(m.GetVector(scroll), Vector4(0.0f));
  // Two writes left a single entry, so the second replaced the value instead of adding another.
  EXPECT_EQ(m.vectors().size(), 1u);

  m.SetFloat("_Glow", 0.5f);
  EXPECT_FLOAT_EQ(m.GetFloat(Material::PropertyToID("_Glow")), 0.5f);
  EXPECT_TRUE(m.HasProperty("_Glow"));
  EXPECT_FALSE(m.HasProperty("_Other"));
}

TEST(MaterialTest, UnsetPropertiesReadAsNeutralValues) {
  // Being const, the material can only be asked, not written. The scale reads as 1 rather than 0,
  // since a zero scale would squeeze the whole texture into one point.
  const Material m;
  EXPECT_EQ(m.GetVector("_Missing"), Vector4(0.0f));
  EXPECT_EQ(m.GetFloat("_Missing"), 0.0f);
  EXPECT_EQ(m.GetTextureOffset("_BaseMap"), Vector2(0.0f));
  EXPECT_EQ(m.GetTextureScale("_BaseMap"), Vector2(1.0f));
  EXPECT_EQ(m.color(), Color(1.0f));
}

TEST(MaterialTest, TextureOffsetOfTheMainTextureKeepsItsScale) {
  Material m;
  // Without a property name the texture goes to "_BaseMap", so texture, scale and offset end up in
  // one entry and each setter has to leave the other two values alone.
  m.SetTexture("fog");
  m.SetTextureScale("_BaseMap", Vector2(2.0f, 2.0f));
  m.SetTextureOffset("_BaseMap", Vector2(0.0f, 3.5f));
  EXPECT_EQ(m.mainTextureOffset(), Vector2(0.0f, 3.5f));
  EXPECT_EQ(m.mainTextureScale(), Vector2(2.0f, 2.0f));
  EXPECT_EQ(m.texture(), "fog");
  ASSERT_EQ(m.textures().size(), 1u);
  EXPECT_EQ(m.textures()[0].name, "_BaseMap");
}

TEST(MaterialTest, EveryWriteChangesTheVersion) {
  Material m;
  // Each write sets a value that differs from the present one, so the test says nothing about
  // writing the same value twice.
  const std::vector<std::function<void(Material&)>> writes = {
      [](Material& x) { x.SetColor(Color(1, 0, 0, 1)); },
      [](Material& x) { x.SetTexture("t"); },
      [](Material& x) { x.SetVector("_V", Vector4(1.0f)); },
      [](Material& x) { x.SetFloat("_F", 1.0f); },
      [](Material& x) { x.SetTextureOffset("_BaseMap", Vector2(1.0f)); },
      [](Material& x) { x.SetTextureScale("_BaseMap", Vector2(2.0f)); },
  };
  for (size_t i = 0; i < writes.size(); ++i) {
    const auto before = m.version();
    writes[i](m);
    EXPECT_GT(m.version(), before) << "write " << i;
  }
}

TEST(MeshRendererTest, SharedMaterialChangesShowOnEveryRendererButOwnCopiesDoNot) {
  Engine engine;
  auto belt = std::make_shared<Material>("Belt");
  auto* a = engine.CreateObject("a")->AddComponent<MeshRenderer>(MeshShape::Box, belt);
  auto* b = engine.CreateObject("b")->AddComponent<MeshRenderer>(MeshShape::Cylinder, belt);

  belt->SetVector("_BaseMap_SC", Vector4(0, 1, 0, 0));
  EXPECT_EQ(a->sharedMaterial()->GetVector("_BaseMap_SC"), Vector4(0, 1, 0, 0));
  EXPECT_EQ(b->sharedMaterial()->GetVector("_BaseMap_SC"), Vector4(0, 1, 0, 0));

  // The copy starts from the shared material as it is now, so the vector set before comes along.
  // From here on a colour set on it no longer reaches the belt or the other renderer.
  Material& own = a->material();
  EXPECT_EQ(&own, &a->material());  // one copy, made on first use
  EXPECT_EQ(own.GetVector("_BaseMap_SC"), Vector4(0, 1, 0, 0));
  own.SetColor(Color(1, 0, 0, 1));
  EXPECT_EQ(belt->color(), Color(1.0f));
  EXPECT_EQ(b->sharedMaterial(), belt);
}

TEST(MeshRendererTest, DrawsOnlyWhenVisibleLiveAndWithAMaterial) {
  Engine engine;
  GameObject* go = engine.CreateObject("r");
  auto* r = go->AddComponent<MeshRenderer>();
  EXPECT_FALSE(r->ShouldDraw());  // no material yet
  r->SetSharedMaterial(std::make_shared<Material>());
  EXPECT_TRUE(r->ShouldDraw());
  // The object's active state and the renderer's own flag are tried one at a time; either of them
  // alone is enough to stop the drawing.
  go->SetActive(false);
  EXPECT_FALSE(r->ShouldDraw());
  go->SetActive(true);
  r->visible = false;
  EXPECT_FALSE(r->ShouldDraw());
}

TEST(MeshRendererTest, CustomMeshSetsTheShapeAndTracksChangedVertices) {
  Engine engine;
  auto mesh = std::make_shared<MeshData>();
  mesh->positions.assign(10, Vector3(0.0f));
  auto* r = engine.CreateObject("planet")->AddComponent<MeshRenderer>(mesh, std::make_shared<Material>());
  EXPECT_EQ(r->shape(), MeshShape::Custom);

  const auto v0 = mesh->version();
  // Changes gather in one span with an open end. Vertices 4 and 5, then vertex 1, give 1 to 6,
  // which also takes in 2 and 3 although they were not marked.
  mesh->MarkVerticesChanged(4, 2);
  mesh->MarkVerticesChanged(1, 1);
  EXPECT_GT(mesh->version(), v0);
  EXPECT_EQ(mesh->changedBegin(), 1u);
  EXPECT_EQ(mesh->changedEnd(), 6u);
  mesh->ClearChangedRange();
  EXPECT_FALSE(mesh->HasChangedRange());

  // Taking the mesh away falls back to the box, so the shape does not stay Custom without a mesh.
  r->SetCustomMesh(nullptr);
  EXPECT_EQ(r->shape(), MeshShape::Box);
}
