-- The splash pages, each shown for its seconds in an 800 x 600 space: the
-- game's title card, then the studio card. The images are the textures of
-- texture/splash/, loaded before this script runs.
function FillSplash(splash)
  setSplashBackColor(splash, 0.0, 0.0, 0.0)

  local title = addSplashNode(splash, 3.0)
  addSplashNodeImage(title, "title_0molvane", 0, 0, 800, 600)

  local studio = addSplashNode(splash, 2.5)
  addSplashNodeImage(studio, "title_1brannock", 0, 0, 800, 600)
end
