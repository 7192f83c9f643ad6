-- Runs once at the end of loading, after the profiles are known. Console
-- commands that should run at every start belong here.
print("autoexec: ready")
