-- ./run offers an update in which this text is another, to show a hot update at work.
return "first edition"
