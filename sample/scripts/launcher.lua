print("Hello from the launcher; RELEASE is " .. tostring(RELEASE))
App.Quit(0)
