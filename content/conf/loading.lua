-- Everything the game loads behind the loading screen, one item at a time.
-- Textures whose name is registered already are skipped when their turn comes.
loadTextures("{StaticPath}/texture/system")
loadTextures("{StaticPath}/texture/gui")
loadTextures("{StaticPath}/font/en")

loadSounds("{StaticPath}/sound")

loadStream("{StaticPath}/music/music3.ogg")
