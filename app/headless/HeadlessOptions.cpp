// (filled in with the headless front end)
